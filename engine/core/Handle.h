#pragma once
// Weak reference to an object or a component: reads as empty once its target is destroyed.
#include <cstddef>

#include "engine/core/Assert.h"
#include "engine/core/Entity.h"

namespace engine {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : id_(target ? static_cast<const Entity*>(target)->entityId() : EntityId{}) {}
  template <class U>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

  // The target, or null when there is none or it has been destroyed.
  T* get() const { return static_cast<T*>(Entity::lookup(id_)); }
  T* operator->() const { return get(); }
  // The target, which must be there (asserted).
  T& operator*() const {
    T* target = get();
    SUGAR_ASSERT(target, "dereferenced an empty or stale handle");
    return *target;
  }
  explicit operator bool() const { return get() != nullptr; }

  EntityId id() const { return id_; }
  friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }

 private:
  EntityId id_;
};

}  // namespace engine
