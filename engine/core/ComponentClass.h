#pragma once
// What the core knows of a component's registered class: its name and the named messages that
// animation events and buttons may call on it. The registry (engine/data/ClassRegistry.h)
// describes the rest (scene fields, how to make one) and files every class here by type, so a
// component added in code finds its class without the core knowing the registry.
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {

class Component;

struct MessageInfo {
  std::string name;
  std::function<void(Component&, const std::string&)> invoke;
};

struct ComponentClass {
  std::string name;
  std::type_index type = typeid(void);
  std::unordered_map<std::string, MessageInfo> messages;

  const MessageInfo* findMessage(const std::string& message) const;
};

// The class filed for `type`, or null. Classes are the program's, not a world's: one table for
// the process, filled as the registry adds them.
const ComponentClass* componentClassOf(std::type_index type);
// Files `c` under its type; the registry does it once per class and keeps `c` alive.
void fileComponentClass(const ComponentClass& c);

}  // namespace engine
