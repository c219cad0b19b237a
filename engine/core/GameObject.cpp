#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentClass.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string objectName) : name(std::move(objectName)), world_(world) {}

GameObject::~GameObject() {
  // Children first, then our components; the world has already run their hooks.
  children_.clear();
  for (auto& c : components_) world_.unregisterComponent(c.get());
  components_.clear();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::setActive(bool active) {
  if (active == activeSelf_) return;
  const bool parentActive = !parent_ || parent_->activeInHierarchy();
  activeSelf_ = active;
  if (!parentActive) return;
  if (active)
    activateTree();
  else
    deactivateTree();
}

void GameObject::runAwakeAndEnable(Component& c) {
  if (c.destroying_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
  }
  if (c.enabled_ && !c.live_ && activeInHierarchy() && !c.destroying_) {
    c.live_ = true;
    c.onEnable();
  }
}

void GameObject::activateTree() {
  // Index loops: hooks may add components or children while we walk. A hook may also
  // deactivate the object (a popup hiding itself in awake): then the rest waits, unawoken,
  // for the next activation.
  for (size_t i = 0; i < components_.size() && activeInHierarchy(); ++i) runAwakeAndEnable(*components_[i]);
  for (size_t i = 0; i < children_.size() && activeInHierarchy(); ++i)
    if (children_[i]->activeSelf_) children_[i]->activateTree();
}

void GameObject::deactivateTree() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.live_) {
      c.live_ = false;
      c.onDisable();
    }
    world_.scheduler().stopOwnedBy(&c);
  }
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->activeSelf_) children_[i]->deactivateTree();
}

GameObject* GameObject::child(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPosition) {
  if (newParent == parent_) return;
  for (GameObject* p = newParent; p; p = p->parent_) {
    // A programmer's error: asserted, and refused in Release.
    SUGAR_ASSERT(p != this, "setParent would make an object its own ancestor");
    if (p == this) return;
  }
  const Vec3 worldPos = transform.position();
  const float worldRot = transform.rotation();
  const bool wasActive = activeInHierarchy();

  std::unique_ptr<GameObject> self;
  auto& from = parent_ ? parent_->children_ : world_.roots_;
  auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
  SUGAR_ASSERT(it != from.end(), "an object missing from its parent's children");
  if (it == from.end()) return;
  self = std::move(*it);
  from.erase(it);

  if (!parent_ && !newParent) return;  // unreachable: handled by the equality test
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(std::move(self));
  } else {
    sceneId_ = world_.presentSceneId();
    world_.roots_.push_back(std::move(self));
  }
  if (keepWorldPosition) {
    transform.setPosition(worldPos);
    transform.setRotation(worldRot);
  }
  const bool nowActive = activeInHierarchy();
  if (wasActive && !nowActive) deactivateTree();
  if (!wasActive && nowActive) activateTree();
}

int GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : world_.roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

GameObject* GameObject::findChild(const std::string& childName, bool includeInactive) const {
  for (auto& ch : children_) {
    if (!includeInactive && !ch->activeSelf_) continue;
    if (ch->name == childName) return ch.get();
    if (GameObject* found = ch->findChild(childName, includeInactive)) return found;
  }
  return nullptr;
}

GameObject* GameObject::directChild(const std::string& childName) const {
  for (auto& ch : children_)
    if (ch->name == childName) return ch.get();
  return nullptr;
}

Component* GameObject::attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  if (!c->class_) c->class_ = componentClassOf(typeid(*c));
  components_.push_back(std::move(component));
  world_.registerComponent(c);
  if (activeInHierarchy() && !world_.buildingDocument()) runAwakeAndEnable(*c);
  return c;
}

int GameObject::sendMessage(const std::string& message, const std::string& text) {
  int handled = 0;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    const ComponentClass* info = c->classInfo();
    if (!info) continue;
    if (const MessageInfo* m = info->findMessage(message)) {
      m->invoke(*c, text);
      ++handled;
    }
  }
  return handled;
}

int GameObject::sceneId() const {
  const GameObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->sceneId_;
}

bool GameObject::persistent() const { return sceneId() == 0; }

}  // namespace engine
