#pragma once
// Base of the components that exist once for the whole run (the game state, the sound service,
// the transition service, the app-services start-up).
//
// The first instance to be created registers itself and is kept across scene changes; a copy
// met later (the same object placed again in the next scene's data) removes its own object, so
// the first keeps its state. `Instance()` finds or makes the one instance:
//
//   GameManager* gm = GameManager::Instance();
//   class SoundManager : public Singleton<SoundManager> { void awake() override; … };
//   void SoundManager::awake() { Singleton::awake(); … }   // the base hook runs first
#include <string>
#include <typeinfo>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/data/ClassRegistry.h"

namespace game {

template <class T>
class Singleton : public engine::Component {
 public:
  // The registered instance. When none is registered, the first active T in the loaded scenes
  // is registered; when there is none, a new object named after the class gets a T. Null only
  // when no world is running.
  static T* Instance();
  // The registered instance, or null; never makes one (for readers that only look).
  static T* Registered() { return instance.get(); }

  // Creation hook: registers this instance and keeps its object across scenes, or, when another
  // instance is already registered, deactivates this object and destroys it (at the end of the
  // frame); its other components and children never wake.
  void awake() override;

  // True when this component is the registered instance (false for a copy that removes itself).
  bool isInstance() const { return instance.get() == this; }

 protected:
  // Weak, so it reads as empty once the instance's object is gone.
  inline static engine::Handle<T> instance;

 private:
  static std::string className();
};

template <class T>
T* Singleton<T>::Instance() {
  if (T* registered = instance.get()) return registered;
  engine::World* world = engine::World::current();
  if (!world) return nullptr;
  if (T* found = world->findObjectOfType<T>()) {
    instance = found;
    return found;
  }
  engine::GameObject* object = world->createObject(className());
  T* made = object->addComponent<T>();  // its creation hook registers it
  instance = made;
  return made;
}

template <class T>
void Singleton<T>::awake() {
  T* self = static_cast<T*>(this);
  if (T* registered = instance.get(); registered && registered != self) {
    // Deactivated first, so that nothing else on the copy wakes: its audio sources would
    // otherwise take over the running service's channels, which they share by name.
    gameObject().setActive(false);
    world().destroy(&gameObject());
    return;
  }
  instance = self;
  world().keepAcrossScenes(&gameObject());
}

template <class T>
std::string Singleton<T>::className() {
  if (const engine::ClassInfo* info = engine::ClassRegistry::instance().find(typeid(T))) return info->name;
  return typeid(T).name();
}

}  // namespace game
