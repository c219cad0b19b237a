#include "engine/core/Entity.h"

namespace engine {

Entity::Entity() {
  if (slots_.empty()) slots_.resize(1);
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].entity = this;
  id_ = {index, slots_[index].generation};
}

Entity::~Entity() {
  Slot& slot = slots_[id_.index];
  slot.entity = nullptr;
  ++slot.generation;
  freeSlots_.push_back(id_.index);
}

}  // namespace engine
