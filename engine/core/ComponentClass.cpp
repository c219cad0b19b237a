/*
 * Finds component classes by C++ type and messages by name, with null for no match. The index
 * holds bare pointers, so a filed class must outlive its lookups; filing a type again replaces its
 * entry.
 */
#include "engine/core/ComponentClass.h"

namespace engine {
namespace {
std::unordered_map<std::type_index, const ComponentClass*>& filed() {
  static std::unordered_map<std::type_index, const ComponentClass*> byType;
  return byType;
}
}  // namespace

const MessageInfo* ComponentClass::findMessage(const std::string& message) const {
  auto it = messages.find(message);
  return it == messages.end() ? nullptr : &it->second;
}

const ComponentClass* componentClassOf(std::type_index type) {
  auto it = filed().find(type);
  return it == filed().end() ? nullptr : it->second;
}

void fileComponentClass(const ComponentClass& c) { filed()[c.type] = &c; }

}  // namespace engine
