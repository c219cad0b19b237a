#pragma once
// Identity for everything a handle may point at (objects and components).
//
// Each live entity owns a slot in one process-wide table; a slot's generation changes when its
// entity is destroyed, so a stale handle is detected and reads as empty, never dereferenced.
#include <cstdint>
#include <vector>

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

  // The live entity with this id, or null once it has been destroyed. Inline: every handle
  // read goes through it.
  static Entity* lookup(EntityId id) {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.entity : nullptr;
  }

 private:
  struct Slot {
    Entity* entity = nullptr;
    uint32_t generation = 1;
  };
  // The process-wide table (constant-initialised, so usable at any time); index 0 stays unused
  // so that a default id never resolves.
  static inline std::vector<Slot> slots_;
  static inline std::vector<uint32_t> freeSlots_;

  EntityId id_;
};

}  // namespace engine
