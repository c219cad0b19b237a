/*
 * Looks up registered component classes by name or by type, and reads whole texts as numbers. Both
 * maps point at entries owned by infos_, so returned pointers stay valid as long as the registry
 * does.
 */
#include "engine/data/ClassRegistry.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/core/NumberText.h"

namespace engine {

const FieldInfo* ClassInfo::findField(const std::string& field) const {
  for (auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

nlohmann::json ClassInfo::dump(const Component& c) const {
  nlohmann::json out = nlohmann::json::object();
  for (auto& f : fields) out[f.name] = f.write(c);
  return out;
}

bool parseIntText(const std::string& text, int& out) {
  if (text.empty()) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  int value = 0;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // The number must use up the whole text: "12" gives 12, while "12px", " 12" and a value too
  // large for int return false. out is then untouched, so message arguments keep their initial 0.
  if (ec != std::errc() || ptr != end) return false;
  out = value;
  return true;
}

bool parseFloatText(const std::string& text, float& out) { return parseFiniteFloat(text, out); }

ClassRegistry& ClassRegistry::instance() {
  static ClassRegistry registry;
  return registry;
}

const ClassInfo* ClassRegistry::find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const ClassInfo* ClassRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassRegistry::all() const {
  std::vector<const ClassInfo*> out;
  for (auto& i : infos_) out.push_back(i.get());
  return out;
}

}  // namespace engine
