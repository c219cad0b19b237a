#pragma once
// What a field decoder gets while a document is being built: where it is (for error messages)
// and a way to resolve references once every object of the document exists.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class ContentLibrary;
class TemplateRef;

class FieldReader {
 public:
  virtual ~FieldReader() = default;
  // Throws a ContentError that names the document and the present place in it.
  [[noreturn]] virtual void fail(const std::string& problem) const = 0;
  // Runs `resolve` with the object at `path` once the whole document is built; a path that
  // names no object is an error of the document.
  virtual void deferReference(const std::string& path, std::function<void(GameObject&)> resolve) = 0;
  // Loads (or finds in the cache) the template with that name; errors name the template.
  virtual TemplateRef templateRef(const std::string& name) = 0;
  // Where the document lives, for resource paths relative to it.
  virtual ContentLibrary& library() = 0;
  // Steps into a member or element, for the error messages.
  virtual void push(const std::string& key) = 0;
  virtual void pop() = 0;
};

// RAII for FieldReader::push/pop.
class FieldScope {
 public:
  FieldScope(FieldReader& r, const std::string& key) : r_(r) { r_.push(key); }
  ~FieldScope() { r_.pop(); }
  FieldScope(const FieldScope&) = delete;
  FieldScope& operator=(const FieldScope&) = delete;

 private:
  FieldReader& r_;
};

}  // namespace engine
