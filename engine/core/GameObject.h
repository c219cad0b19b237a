#pragma once
// A node of the scene tree: a name, an active flag, a transform, components and children.
//
// Objects are owned by their parent (or by the world for roots) and destroyed at the end of the
// frame in which destruction is requested; hold them with Handle<GameObject> across frames.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class World;

class GameObject final : public Entity {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  std::string name;
  Transform transform{*this};

  World& world() const { return world_; }

  // Own flag, and whether the object and all its ancestors are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Runs onEnable/onDisable (and awake on first activation) on the subtree whose state changes.
  void setActive(bool active);

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t index) const;
  // Moves the object under `newParent` (null: to the roots of its scene). With
  // `keepWorldPosition` the world position and rotation stay as they are.
  void setParent(GameObject* newParent, bool keepWorldPosition = false);
  int siblingIndex() const;

  // First descendant with that name, depth first in pre-order (not the object itself).
  GameObject* findChild(const std::string& childName, bool includeInactive = true) const;
  // Direct child with that name.
  GameObject* directChild(const std::string& childName) const;

  // Components, in the order they were added.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T, class... Args>
  T* addComponent(Args&&... args);
  // Adds a component built elsewhere (the scene loader); hooks as for addComponent.
  Component* attach(std::unique_ptr<Component> component);

  // Calls the named message on every component of this object that declares it; the text is
  // converted to the message's argument. Returns how many components handled it.
  int sendMessage(const std::string& message, const std::string& text = "");

  // Destruction is requested now and done at the end of the frame.
  bool destroyRequested() const { return destroyRequested_; }

  // Which loaded scene the object belongs to; persistent objects survive scene loads.
  int sceneId() const;
  bool persistent() const;

 private:
  friend class World;
  friend class Component;
  friend struct BuildAccess;
  void activateTree();
  void deactivateTree();
  void runAwakeAndEnable(Component& c);

  World& world_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool destroyRequested_ = false;
  int sceneId_ = 0;  // for roots; children take their root's scene
};

template <class T>
T* GameObject::getComponent() const {
  for (auto& c : components_)
    if (auto* t = componentAs<T>(c.get())) return t;
  return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = getComponent<T>()) return t;
  for (auto& ch : children_)
    if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (auto& c : components_)
    if (auto* t = componentAs<T>(c.get())) out.push_back(t);
  for (auto& ch : children_) {
    auto sub = ch->getComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args) {
  return static_cast<T*>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

}  // namespace engine
