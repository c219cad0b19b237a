#pragma once
// dynamic_cast for components without its cost: the engine's hot loops ask "is this component a
// T?" of every component every frame, and a failed dynamic_cast compares type names as strings.
// The answer depends only on the component's dynamic type, so it is worked out once per
// (dynamic type, T) and kept as the pointer offset (or "not a T").
//
//   if (auto* sprite = engine::componentAs<SpriteRenderer>(c)) …
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <type_traits>
#include <unordered_map>

namespace engine {

class Component;

template <class T, class From>
T* componentAs(From* c) {
  using Target = std::remove_const_t<T>;
  if constexpr (std::is_base_of_v<Target, std::remove_const_t<From>>) {
    return c;
  } else {
    if (!c) return nullptr;
    constexpr std::ptrdiff_t kNot = PTRDIFF_MIN;
    // Per thread: scenes may be built on a loading thread.
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    const std::type_info* type = &typeid(*c);
    auto it = offsets.find(type);
    if (it == offsets.end()) {
      auto* cast = dynamic_cast<T*>(c);
      const std::ptrdiff_t offset =
          cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(c) : kNot;
      it = offsets.emplace(type, offset).first;
    }
    if (it->second == kNot) return nullptr;
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(c) + it->second);
  }
}

}  // namespace engine
