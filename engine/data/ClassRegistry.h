#pragma once
// The component registry: each component class declares, once, its name, the fields that scene
// data may set and the named messages that animation events and buttons may call.
//
//   void SugarScript::describe(engine::ClassBuilder<SugarScript>& c) {
//     c.field("objKind", &SugarScript::objKind)
//      .field("ImageSugar", &SugarScript::ImageSugar)
//      .message("setActionInfo", &SugarScript::setActionInfo);
//   }
//   engine::ClassRegistry::instance().add<SugarScript>("SugarScript");
//
// Messages take no argument, or one text, int, float or bool argument; the text of an event
// or a button is converted to it (an unparsable number gives 0).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentClass.h"
#include "engine/data/FieldCodec.h"

namespace engine {

class Component;

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, FieldReader&)> read;
  std::function<nlohmann::json(const Component&)> write;
};

// A registered class: the core's view of it (name, type, messages) and what scene data needs.
struct ClassInfo : ComponentClass {
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;

  const FieldInfo* findField(const std::string& field) const;
  // Every field's present value, for `state` records and debugging.
  nlohmann::json dump(const Component& c) const;
};

// Number parsing shared by message arguments and the action-message readers: the whole text
// must be a decimal number.
bool parseIntText(const std::string& text, int& out);
bool parseFloatText(const std::string& text, float& out);

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  template <class M, class Owner>
  ClassBuilder& field(const std::string& name, M Owner::*member) {
    info_.fields.push_back({name,
                            [member](Component& c, const nlohmann::json& j, FieldReader& r) {
                              FieldCodec<M>::read(static_cast<T&>(c).*member, j, r);
                            },
                            [member](const Component& c) {
                              return FieldCodec<M>::write(static_cast<const T&>(c).*member);
                            }});
    return *this;
  }

  template <class Owner>
  ClassBuilder& message(const std::string& name, void (Owner::*fn)()) {
    return add(name, [fn](Component& c, const std::string&) { (static_cast<T&>(c).*fn)(); });
  }
  template <class Owner>
  ClassBuilder& message(const std::string& name, void (Owner::*fn)(std::string)) {
    return add(name, [fn](Component& c, const std::string& t) { (static_cast<T&>(c).*fn)(t); });
  }
  template <class Owner>
  ClassBuilder& message(const std::string& name, void (Owner::*fn)(const std::string&)) {
    return add(name, [fn](Component& c, const std::string& t) { (static_cast<T&>(c).*fn)(t); });
  }
  template <class Owner>
  ClassBuilder& message(const std::string& name, void (Owner::*fn)(int)) {
    return add(name, [fn](Component& c, const std::string& t) {
      int v = 0;
      parseIntText(t, v);
      (static_cast<T&>(c).*fn)(v);
    });
  }
  template <class Owner>
  ClassBuilder& message(const std::string& name, void (Owner::*fn)(float)) {
    return add(name, [fn](Component& c, const std::string& t) {
      float v = 0;
      parseFloatText(t, v);
      (static_cast<T&>(c).*fn)(v);
    });
  }
  template <class Owner>
  ClassBuilder& message(const std::string& name, void (Owner::*fn)(bool)) {
    return add(name, [fn](Component& c, const std::string& t) {
      (static_cast<T&>(c).*fn)(t == "1" || t == "true");
    });
  }
  // A message handled by any callable taking (T&, const std::string&).
  ClassBuilder& handler(const std::string& name, std::function<void(T&, const std::string&)> fn) {
    return add(name, [fn](Component& c, const std::string& t) { fn(static_cast<T&>(c), t); });
  }

 private:
  ClassBuilder& add(const std::string& name, std::function<void(Component&, const std::string&)> fn) {
    info_.messages[name] = {name, std::move(fn)};
    return *this;
  }
  ClassInfo& info_;
};

template <class T>
concept Describable = requires(ClassBuilder<T>& b) { T::describe(b); };

class ClassRegistry {
 public:
  static ClassRegistry& instance();

  // Registers T under `name`; T::describe(ClassBuilder<T>&) declares its fields and messages.
  // Registering the same class again returns the existing entry.
  template <class T>
  ClassInfo& add(const std::string& name) {
    if (auto it = byType_.find(typeid(T)); it != byType_.end()) return *it->second;
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->type = typeid(T);
    if constexpr (std::is_default_constructible_v<T>) info->create = [] { return std::make_unique<T>(); };
    if constexpr (Describable<T>) {
      ClassBuilder<T> builder(*info);
      T::describe(builder);
    }
    ClassInfo& ref = *info;
    byName_[name] = info.get();
    byType_[typeid(T)] = info.get();
    fileComponentClass(ref);
    infos_.push_back(std::move(info));
    return ref;
  }

  const ClassInfo* find(const std::string& name) const;
  const ClassInfo* find(std::type_index type) const;
  std::vector<const ClassInfo*> all() const;

 private:
  std::vector<std::unique_ptr<ClassInfo>> infos_;
  std::unordered_map<std::string, ClassInfo*> byName_;
  std::unordered_map<std::type_index, ClassInfo*> byType_;
};

}  // namespace engine
