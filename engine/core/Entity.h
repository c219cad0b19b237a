#pragma once
// Identity for everything a handle may point at (objects and components).
//
// Each live entity owns a slot in one process-wide table; a slot's generation changes when its
// entity is destroyed, so a stale handle is detected and reads as empty, never dereferenced.
#include <cstdint>

namespace engine {

struct EntityId {
  uint32_t index = 0;       // 0 is "no entity"
  uint32_t generation = 0;
  friend bool operator==(EntityId, EntityId) = default;
};

class Entity {
 public:
  Entity();
  virtual ~Entity();
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  EntityId entityId() const { return id_; }

  // The live entity with this id, or null once it has been destroyed.
  static Entity* lookup(EntityId id);

 private:
  EntityId id_;
};

}  // namespace engine
