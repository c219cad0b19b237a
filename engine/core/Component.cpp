/*
 * Connects a component to its object's world and scheduler, and turns changes of the enabled flag
 * into onEnable() and onDisable() calls. The world, transform and routine calls need an owner.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/ComponentClass.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform; }
World& Component::world() const { return owner_->world(); }

void Component::noHook(Hook hook) {
  noHooks_ |= hook;
  // typeid gives the dynamic type, so the note is about the derived class.
  if (owner_) owner_->world().noteMissingHook(typeid(*this), hook);
}

void Component::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  if (!owner_ || !owner_->activeInHierarchy() || destroying_) return;
  if (on && awoken_ && !live_) {
    // Set before the hook, so a setEnabled(false) inside onEnable() still runs onDisable().
    live_ = true;
    onEnable();
  } else if (!on && live_) {
    live_ = false;
    onDisable();
  }
}

const std::string& Component::className() const {
  static const std::string unnamed = "Component";
  return class_ ? class_->name : unnamed;
}

RoutineId Component::startRoutine(Routine routine) {
  return world().scheduler().start(std::move(routine), this);
}

void Component::stopRoutine(RoutineId id) { world().scheduler().stop(id); }

void Component::stopAllRoutines() { world().scheduler().stopOwnedBy(this); }

}  // namespace engine
