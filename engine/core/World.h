#pragma once
// The world holds every loaded object, runs their hooks in frame order and owns the services
// the components reach (clock, routines, input, audio, …).
//
// There is one world per running game; `World::current()` is the one the engine is running, for
// the few static accessors (single-instance components) that have no object at hand.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/time/Clock.h"

namespace engine {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* current();
  static void setCurrent(World* world);

  Clock& clock() { return clock_; }
  Scheduler& scheduler() { return scheduler_; }

  // --- objects ---------------------------------------------------------------------------
  // A new active object under `parent`, or a root of the present scene.
  GameObject* createObject(const std::string& name, GameObject* parent = nullptr);
  // Requests destruction at the end of the frame (the object and its subtree).
  void destroy(GameObject* object);
  void destroy(Component* component);
  // Moves a root object (or the root of the given object) into the persistent set: it is kept
  // when another scene is loaded.
  void keepAcrossScenes(GameObject* object);

  // Roots of every loaded scene: the persistent set first, then the present scene.
  std::vector<GameObject*> roots() const;
  // First object with that name, depth first in pre-order over the roots.
  GameObject* find(const std::string& name, bool includeInactive = false) const;
  // Object by slash path from a root: "MainGame/Machine/Cap".
  GameObject* findPath(const std::string& path) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const;
  // Calls `visit` on every object in pre-order; stops when it returns false.
  void forEachObject(const std::function<bool(GameObject&)>& visit, bool includeInactive = true) const;

  // --- scenes ----------------------------------------------------------------------------
  int presentSceneId() const { return presentScene_; }
  const std::string& presentSceneName() const { return presentSceneName_; }
  // Destroys every object that is not persistent and starts a new empty scene with that name.
  // Components of the old scene get onDisable/onDestroy; used by the scene loader.
  void beginScene(const std::string& name);

  // While a document (scene or template) is being built, new components wait for
  // `activateBuilt`, so that every reference is resolved before the first awake.
  void beginBuild() { ++building_; }
  void endBuild() { --building_; }
  bool buildingDocument() const { return building_ > 0; }
  // Runs awake and onEnable over a freshly built subtree, in pre-order.
  void activateBuilt(GameObject* root);

  // --- frame phases, called by the runtime in this order ---------------------------------
  void runStarts();         // start() of components that have not started yet
  void runFixedUpdates();
  void runUpdates();
  void runLateUpdates();
  void flushDestroyed();    // the end-of-frame destruction

  // Components in creation order (for the update loops and queries). Entries of destroyed
  // components read as empty until the next compaction.
  const std::vector<Handle<Component>>& liveComponents() const { return components_; }

  // A component's class turned out not to have this per-frame hook (Component's own ran): its
  // components leave that hook's list, and later ones of the class never join it.
  void noteMissingHook(const std::type_info& type, unsigned char hook);

  // --- services --------------------------------------------------------------------------
  template <class T>
  void setService(T* service) { services_[typeid(T)] = service; }
  template <class T>
  T* service() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

 private:
  friend class GameObject;
  void registerComponent(Component* c);
  void unregisterComponent(Component* c);
  void destroyNow(GameObject* object);
  void destroyComponentNow(Component* c);
  void compact();
  template <class Call>
  static void runHook(const std::vector<Handle<Component>>& list, unsigned char hook, Call call);

  Clock clock_;
  Scheduler scheduler_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Handle<Component>> components_;
  // Each per-frame hook walks only the components whose class has it, and starts only those not
  // started yet; all in creation order.
  std::vector<Handle<Component>> fixedUpdates_, updates_, lateUpdates_, pendingStarts_;
  std::unordered_map<const std::type_info*, unsigned char> missingHooks_;
  size_t holes_ = 0;
  bool hooksLeft_ = false;  // some listed component turned out not to have its hook
  std::vector<Handle<GameObject>> destroyQueue_;
  std::vector<Handle<Component>> componentDestroyQueue_;
  std::unordered_map<std::type_index, void*> services_;
  int presentScene_ = 1;  // 0 is the persistent set
  std::string presentSceneName_;
  int nextScene_ = 2;
  int building_ = 0;
};

template <class T>
T* World::findObjectOfType(bool includeInactive) const {
  for (const Handle<Component>& h : components_) {
    Component* c = h.get();
    if (!c) continue;
    auto* t = componentAs<T>(c);
    if (t && (includeInactive || c->gameObject().activeInHierarchy()) && !c->gameObject().destroyRequested())
      return t;
  }
  return nullptr;
}

}  // namespace engine
