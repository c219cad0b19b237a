#include "engine/core/Entity.h"

#include <vector>

namespace engine {
namespace {
struct Slot {
  Entity* entity = nullptr;
  uint32_t generation = 1;
};
// Index 0 stays unused so that a default id never resolves.
std::vector<Slot>& slots() {
  static std::vector<Slot> table(1);
  return table;
}
std::vector<uint32_t>& freeSlots() {
  static std::vector<uint32_t> list;
  return list;
}
}  // namespace

Entity::Entity() {
  auto& table = slots();
  uint32_t index;
  if (!freeSlots().empty()) {
    index = freeSlots().back();
    freeSlots().pop_back();
  } else {
    index = static_cast<uint32_t>(table.size());
    table.push_back({});
  }
  table[index].entity = this;
  id_ = {index, table[index].generation};
}

Entity::~Entity() {
  auto& slot = slots()[id_.index];
  slot.entity = nullptr;
  ++slot.generation;
  freeSlots().push_back(id_.index);
}

Entity* Entity::lookup(EntityId id) {
  const auto& table = slots();
  if (id.index == 0 || id.index >= table.size()) return nullptr;
  const Slot& slot = table[id.index];
  return slot.generation == id.generation ? slot.entity : nullptr;
}

}  // namespace engine
