#pragma once
// Base of every behaviour attached to a GameObject.
//
// Hooks, in the order the engine calls them over a component's life:
//   awake      once, when the component exists and its object is first active
//   onEnable   every time it becomes enabled and active
//   start      once, before its first update
//   fixedUpdate / update / lateUpdate   every fixed step / every frame, while enabled and active
//   onDisable  every time it stops being enabled and active (also before destruction)
//   onDestroy  once, when it is destroyed (at the end of the frame of the request)
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/time/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
struct ComponentClass;

class Component : public Entity {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled and its object active in the hierarchy: the hooks run.
  bool isActiveAndEnabled() const { return enabled_ && live_ && !destroying_; }

  // The registered class of this component (name, fields, messages); null for unregistered ones.
  const ComponentClass* classInfo() const { return class_; }
  const std::string& className() const;

  template <class T>
  T* getComponent() const;

  // Routines belong to their component: they end silently when it is destroyed or its object
  // is deactivated.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  // The per-frame hooks here do nothing but note that the class has no hook of its own, so the
  // world stops calling it (an override must not call them).
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() { noHook(kFixedUpdate); }
  virtual void update() { noHook(kUpdate); }
  virtual void lateUpdate() { noHook(kLateUpdate); }
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  friend struct BuildAccess;
  enum Hook : unsigned char { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
  void noHook(Hook hook);
  unsigned char noHooks_ = 0;  // per-frame hooks this component's class does not have
  GameObject* owner_ = nullptr;
  const ComponentClass* class_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;         // onEnable has run and onDisable has not
  bool destroying_ = false;
};

}  // namespace engine

#include "engine/core/GameObject.h"

template <class T>
T* engine::Component::getComponent() const {
  return owner_->getComponent<T>();
}
