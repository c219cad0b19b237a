#pragma once
// A fault in authored content: names the file and the place in it ("MainGameScene.json at
// /objects/3/components/0/mainGameObject: no object at path 'Main/Foo'").
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& where, const std::string& what)
      : std::runtime_error(file + (where.empty() ? "" : " at " + where) + ": " + what),
        file_(file), where_(where), what_(what) {}
  const std::string& file() const { return file_; }
  const std::string& where() const { return where_; }
  const std::string& problem() const { return what_; }

 private:
  std::string file_, where_, what_;
};

}  // namespace engine
