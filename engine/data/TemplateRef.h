#pragma once
// A reference to a template (a reusable object tree in content/templates/<name>.json), as held
// in a component's field. Instantiate it with DocumentBuilder::instantiate.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

struct TemplateData {
  std::string name;  // "deco/Candy01"
  std::string file;  // the file it came from, for error messages
  nlohmann::json root;
};

class TemplateRef {
 public:
  TemplateRef() = default;
  explicit TemplateRef(std::shared_ptr<const TemplateData> data) : data_(std::move(data)) {}
  explicit operator bool() const { return data_ != nullptr; }
  const TemplateData* data() const { return data_.get(); }
  std::string name() const { return data_ ? data_->name : std::string(); }

 private:
  std::shared_ptr<const TemplateData> data_;
};

}  // namespace engine
