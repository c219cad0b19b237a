/*
 * Owns the object tree through roots_ and drives component hooks through lists of handles. A
 * registered component joins pendingStarts_ and the per-frame lists; runStarts marks it started,
 * and the other loops pass over it until then. Calling destroy only queues: flushDestroyed later
 * runs the hooks, frees the memory and compacts the lists, so a hook may request the destruction
 * of its own object.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {
namespace {
World* gCurrent = nullptr;

GameObject* findIn(GameObject& o, const std::string& name, bool includeInactive) {
  if (!includeInactive && !o.activeSelf()) return nullptr;
  if (o.name == name) return &o;
  for (auto& ch : o.children())
    if (GameObject* f = findIn(*ch, name, includeInactive)) return f;
  return nullptr;
}

// A false result ends the whole walk, so a skipped inactive subtree must return true to let its
// siblings be visited. The child count is read again each round, which lets visit add children.
bool visitTree(GameObject& o, const std::function<bool(GameObject&)>& visit, bool includeInactive) {
  if (!includeInactive && !o.activeSelf()) return true;
  if (!visit(o)) return false;
  for (size_t i = 0; i < o.childCount(); ++i)
    if (!visitTree(*o.child(i), visit, includeInactive)) return false;
  return true;
}
}  // namespace

World::World() : scheduler_(clock_) {
  // The first world built becomes the current one; later ones need setCurrent.
  if (!gCurrent) gCurrent = this;
}

World::~World() {
  // Run the destroy hooks of everything still alive, then free it.
  for (auto& r : roots_) destroy(r.get());
  flushDestroyed();
  roots_.clear();
  // Cleared last, so destroy hooks run above can still reach this world through World::current().
  if (gCurrent == this) gCurrent = nullptr;
}

World* World::current() { return gCurrent; }
void World::setCurrent(World* world) { gCurrent = world; }

GameObject* World::createObject(const std::string& name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(*this, name);
  GameObject* raw = obj.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(obj));
  } else {
    // Only roots get a scene id here; a child goes with its root, which is why keepAcrossScenes
    // climbs to the top before setting 0.
    raw->sceneId_ = presentScene_;
    roots_.push_back(std::move(obj));
  }
  return raw;
}

void World::destroy(GameObject* object) {
  if (!object || object->destroyRequested_) return;
  // The flag keeps an object from being queued twice.
  object->destroyRequested_ = true;
  destroyQueue_.push_back(object);
}

void World::destroy(Component* component) {
  if (!component || component->destroying_) return;
  componentDestroyQueue_.push_back(component);
}

void World::keepAcrossScenes(GameObject* object) {
  if (!object) return;
  while (object->parent_) object = object->parent_;
  object->sceneId_ = 0;
}

std::vector<GameObject*> World::roots() const {
  // Two passes put the kept roots first and preserve creation order within each group. Callers get
  // a copy of the list, so creating a root during a walk does not disturb it.
  std::vector<GameObject*> out;
  for (auto& r : roots_)
    if (r->sceneId_ == 0) out.push_back(r.get());
  for (auto& r : roots_)
    if (r->sceneId_ != 0) out.push_back(r.get());
  return out;
}

GameObject* World::find(const std::string& name, bool includeInactive) const {
  for (GameObject* r : roots())
    if (GameObject* f = findIn(*r, name, includeInactive)) return f;
  return nullptr;
}

GameObject* World::findPath(const std::string& path) const {
  // Split into names; an empty one (leading, trailing or double slash) matches nothing.
  std::vector<std::string> parts;
  // "Main/Cap" gives "Main" and "Cap"; "Main/" gives "Main" and an empty name. The text after the
  // last slash is always pushed, so parts[0] exists even for an empty path.
  for (size_t start = 0;;) {
    const size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // Every root of that name is tried: a kept root and a scene root may share it.
  for (GameObject* r : roots()) {
    if (r->name != parts[0]) continue;
    GameObject* at = r;
    for (size_t i = 1; at && i < parts.size(); ++i) at = at->directChild(parts[i]);
    if (at) return at;
  }
  return nullptr;
}

void World::forEachObject(const std::function<bool(GameObject&)>& visit, bool includeInactive) const {
  for (GameObject* r : roots())
    if (!visitTree(*r, visit, includeInactive)) return;
}

// The old scene is flushed before the id changes, so its hooks still see the old id and name. The
// first call moves presentScene_ from 1 to 2. Call this outside the run loops: flushing compacts
// the lists they index up to a count taken at the start.
void World::beginScene(const std::string& name) {
  for (auto& r : roots_)
    if (r->sceneId_ != 0) destroy(r.get());
  flushDestroyed();
  presentScene_ = nextScene_++;
  presentSceneName_ = name;
}

void World::activateBuilt(GameObject* root) {
  if (!root || !root->activeInHierarchy()) return;
  root->activateTree();
}

void World::registerComponent(Component* c) {
  components_.push_back(c);
  pendingStarts_.push_back(c);
  // typeid of the dereferenced pointer gives the dynamic class, so the component must be fully
  // constructed by now. Hooks already known to be missing for that class keep it out of the
  // matching lists.
  auto known = missingHooks_.find(&typeid(*c));
  const unsigned char missing = known == missingHooks_.end() ? 0 : known->second;
  c->noHooks_ = missing;
  if (!(missing & Component::kFixedUpdate)) fixedUpdates_.push_back(c);
  if (!(missing & Component::kUpdate)) updates_.push_back(c);
  if (!(missing & Component::kLateUpdate)) lateUpdates_.push_back(c);
}

// Only records the bit. Lists are trimmed in compact, because this may be called while one of them
// is being walked.
void World::noteMissingHook(const std::type_info& type, unsigned char hook) {
  missingHooks_[&type] |= hook;
  hooksLeft_ = true;
}

// The list holds handles, so a destroyed component's entry simply reads as empty; counting
// them tells when a compaction pays off.
void World::unregisterComponent(Component*) { ++holes_; }

void World::compact() {
  if (holes_ == 0 && !hooksLeft_) return;
  if (holes_ > 0) {
    std::erase_if(components_, [](const Handle<Component>& h) { return !h; });
    std::erase_if(pendingStarts_, [](const Handle<Component>& h) { return !h; });
  }
  auto drop = [](std::vector<Handle<Component>>& list, unsigned char hook) {
    std::erase_if(list, [hook](const Handle<Component>& h) {
      const Component* c = h.get();
      // Empty handles go as well as components lacking the hook, so these three lists need no
      // separate pass for holes_.
      return !c || (c->noHooks_ & hook);
    });
  };
  drop(fixedUpdates_, Component::kFixedUpdate);
  drop(updates_, Component::kUpdate);
  drop(lateUpdates_, Component::kLateUpdate);
  holes_ = 0;
  hooksLeft_ = false;
}

void World::runStarts() {
  // Components made by a start() wait for the next frame, as in every other loop.
  const size_t n = pendingStarts_.size();
  bool anyStarted = false;
  for (size_t i = 0; i < n; ++i) {
    // Indexing rather than iterators matters here: a start() that creates components can grow the
    // vector and move its storage.
    Component* c = pendingStarts_[i].get();
    if (c && !c->started_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      anyStarted = true;
      c->start();
    }
  }
  // Inactive components and those added during the loop are not started yet, so they stay listed
  // for a later call.
  if (anyStarted)
    std::erase_if(pendingStarts_, [](const Handle<Component>& h) {
      const Component* c = h.get();
      return !c || c->started_;
    });
}

// The count is fixed up front, so components added by a hook wait for the next pass. Each entry is
// checked again just before its call, since an earlier hook may have disabled it, and the noHooks_
// bit can be set before compact removes the entry.
template <class Call>
void World::runHook(const std::vector<Handle<Component>>& list, unsigned char hook, Call call) {
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i].get();
    if (c && c->started_ && !(c->noHooks_ & hook) && c->isActiveAndEnabled()) call(*c);
  }
}

void World::runFixedUpdates() { runHook(fixedUpdates_, Component::kFixedUpdate, [](Component& c) { c.fixedUpdate(); }); }
void World::runUpdates() { runHook(updates_, Component::kUpdate, [](Component& c) { c.update(); }); }
void World::runLateUpdates() { runHook(lateUpdates_, Component::kLateUpdate, [](Component& c) { c.lateUpdate(); }); }

void World::destroyComponentNow(Component* c) {
  if (c->destroying_) return;
  // live_ and destroying_ are set before their hooks run, so a nested request cannot run the same
  // hook twice. onDestroy is skipped for a component that never awoke.
  if (c->live_) {
    c->live_ = false;
    c->onDisable();
  }
  c->destroying_ = true;
  if (c->awoken_) c->onDestroy();
  scheduler_.stopOwnedBy(c);
  GameObject& owner = *c->owner_;
  // Looked up after the hooks, which may have changed the owner's list. The erase frees c, so it
  // has to be the last use of it.
  auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                         [c](auto& p) { return p.get() == c; });
  unregisterComponent(c);
  if (it != owner.components_.end()) owner.components_.erase(it);
}

void World::destroyNow(GameObject* object) {
  // Hooks first over the whole subtree (children before parents), then free it in one go.
  std::function<void(GameObject&)> hooks = [&](GameObject& o) {
    for (size_t i = 0; i < o.children_.size(); ++i) hooks(*o.children_[i]);
    for (auto& c : o.components_) {
      if (c->destroying_) continue;
      if (c->live_) {
        c->live_ = false;
        c->onDisable();
      }
      c->destroying_ = true;
      if (c->awoken_) c->onDestroy();
      scheduler_.stopOwnedBy(c.get());
    }
  };
  hooks(*object);
  // The owning list is the parent's children, or roots_ for an object without a parent; erasing
  // the unique_ptr there frees everything below it.
  auto& list = object->parent_ ? object->parent_->children_ : roots_;
  auto it = std::find_if(list.begin(), list.end(), [object](auto& p) { return p.get() == object; });
  if (it != list.end()) list.erase(it);  // frees the subtree
}

void World::flushDestroyed() {
  // onDestroy hooks may request more destruction; keep going until nothing is left.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& h : components)
      if (Component* c = h.get()) destroyComponentNow(c);
    // The queue is moved out first because hooks push onto the member while this loop runs. If a
    // parent and its child are both queued, freeing the parent first leaves the child's handle
    // empty and it is skipped.
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& h : objects)
      if (GameObject* o = h.get()) destroyNow(o);
  }
  compact();
}

}  // namespace engine
