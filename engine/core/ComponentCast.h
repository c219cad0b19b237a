#pragma once
// dynamic_cast for components without its cost: the engine's hot loops ask "is this component a
// T?" of every component every frame, and a failed dynamic_cast compares type names as strings.
// The answer depends only on the component's dynamic type, so it is worked out once per
// (dynamic type, T) and kept as the pointer offset (or "not a T") in a small table per T.
//
//   if (auto* sprite = engine::componentAs<SpriteRenderer>(c)) …
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <type_traits>

namespace engine {

class Component;

template <class T, class From>
T* componentAs(From* c) {
  using Target = std::remove_const_t<T>;
  using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
  if constexpr (std::is_base_of_v<Target, std::remove_const_t<From>>) {
    return c;
  } else {
    if (!c) return nullptr;
    const std::type_info* type = &typeid(*c);
    // A final class is matched by its type's identity alone (one type_info in one program).
    if constexpr (std::is_final_v<Target>)
      if (type == &typeid(Target)) return static_cast<T*>(c);
    // The answers per dynamic type, direct-mapped by the type's address: one compare when hit.
    // Per thread: scenes may be built on a loading thread.
    constexpr std::ptrdiff_t kNot = PTRDIFF_MIN;
    struct Entry {
      const std::type_info* type = nullptr;
      std::ptrdiff_t offset = 0;
    };
    thread_local Entry cache[256];
    Entry& e = cache[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 255];
    if (e.type != type) {
      auto* cast = dynamic_cast<T*>(c);
      e.type = type;
      e.offset = cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(c) : kNot;
    }
    if (e.offset == kNot) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(c) + e.offset);
  }
}

}  // namespace engine
