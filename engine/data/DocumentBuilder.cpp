/*
 * Turns the JSON of a scene or a template into objects and components of a World. Building takes
 * two passes: the first walks the entries depth first, creates objects, reads component fields and
 * queues object references; the second looks the queued paths up once all objects exist. A stack
 * of keys follows the walk so that an error can name its place. A template gets a scope of its own
 * while it is built, which keeps its paths apart from those of the document around it. A guard
 * holds the world's hooks back during both passes, and the roots are activated after it.
 */
#include "engine/data/DocumentBuilder.h"

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ClassRegistry.h"
#include "engine/data/ContentError.h"
#include "engine/data/ContentLibrary.h"

namespace engine {

// Walks up from the object and puts each parent's name in front: "Cap", then "Machine/Cap", then
// "MainGame/Machine/Cap". Two siblings with the same name get the same path.
std::string objectPath(const GameObject& object) {
  std::string path = object.name;
  for (const GameObject* p = object.parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

// Internals the builder sets before hooks run: the authored active flag, a component's class and
// enabled flag.
struct BuildAccess {
  static void setActiveSelf(GameObject& o, bool on) { o.activeSelf_ = on; }
  static void setClass(Component& c, const ClassInfo* info) { c.class_ = info; }
  static void setEnabled(Component& c, bool on) { c.enabled_ = on; }
};

namespace {


// One document being built: its roots (by the names written in the data) for path lookups.
struct DocScope {
  std::string file;
  std::vector<std::pair<std::string, GameObject*>> roots;
};

// A reference waiting for resolveAll(). It shares ownership of its scope, because the builder
// drops a template's scope as soon as that template is built, before the path is looked up.
struct Deferred {
  std::shared_ptr<DocScope> scope;
  std::string where;
  std::string path;
  std::function<void(GameObject&)> resolve;
};

// Far beyond any authored scene (about ten levels), far below what overflows a stack.
constexpr int kMaxObjectDepth = 100;

class Builder final : public FieldReader {
 public:
  Builder(World& world, ContentLibrary& library) : world_(world), library_(library) {}

  [[noreturn]] void fail(const std::string& problem) const override {
    throw ContentError(scope_ ? scope_->file : std::string(), where(), problem);
  }
  void deferReference(const std::string& path, std::function<void(GameObject&)> resolve) override {
    deferred_.push_back({scope_, where(), path, std::move(resolve)});
  }
  TemplateRef templateRef(const std::string& name) override {
    try {
      return library_.loadTemplate(name);
    } catch (const ContentError& e) {
      fail("template '" + name + "': " + e.what());
    }
  }
  ContentLibrary& library() override { return library_; }
  void push(const std::string& key) override { path_.push_back(key); }
  void pop() override { path_.pop_back(); }

  // Keys "objects", "0", "name" give "/objects/0/name"; with no keys the place is "/".
  std::string where() const {
    std::string w;
    for (auto& p : path_) w += "/" + p;
    return w.empty() ? "/" : w;
  }

  // Builds one object entry (and its subtree) under `parent`.
  GameObject* buildObject(const nlohmann::json& j, GameObject* parent, bool isDocRoot) {
    if (!j.is_object()) fail("an object entry must be a JSON object");
    // Every walk of the tree (building, transforms, finding, destroying) recurses; a bound here
    // keeps a file with thousands of levels from overflowing the stack anywhere.
    if (objectDepth_ >= kMaxObjectDepth)
      fail("objects nest more than " + std::to_string(kMaxObjectDepth) + " levels deep");
    // Counts this level for as long as the call lasts, also when an error unwinds it. The 100th
    // level still builds and the 101st fails. A template use takes two levels: one for the entry
    // that names it and one for the template's root.
    struct Nest {
      int& depth;
      explicit Nest(int& d) : depth(++d) {}
      ~Nest() { --depth; }
    } nest{objectDepth_};
    if (j.contains("template")) return buildTemplateUse(j, parent, isDocRoot);

    std::string name = "GameObject";
    if (j.contains("name")) {
      FieldScope s(*this, "name");
      if (!j["name"].is_string()) fail("expected a text");
      name = j["name"].get<std::string>();
    }
    GameObject* obj = world_.createObject(name, parent);
    // Parents are created before their children, so in a template build this first object is the
    // top of everything built, and destroying it removes the whole partial copy.
    if (!firstCreated_) firstCreated_ = obj;
    // Registered under the written name; a template use may rename the object afterwards without
    // breaking paths inside the template.
    if (isDocRoot) scope_->roots.push_back({name, obj});
    applyTransform(j, *obj);

    for (auto it = j.begin(); it != j.end(); ++it) {
      static const char* known[] = {"name", "active", "position", "rotation", "scale", "components", "children",
                                    "persistent", "comment"};
      bool ok = false;
      for (const char* k : known) ok = ok || it.key() == k;
      if (!ok) {
        FieldScope s(*this, it.key());
        fail("unknown key '" + it.key() + "' in an object entry");
      }
    }
    if (j.contains("persistent")) {
      FieldScope s(*this, "persistent");
      bool keep = false;
      FieldCodec<bool>::read(keep, j["persistent"], *this);
      if (keep) {
        if (parent) fail("only a root object can be kept across scenes");
        kept_.push_back(obj);  // kept only once the whole document has built
      }
    }
    if (j.contains("components")) {
      FieldScope s(*this, "components");
      const auto& list = j["components"];
      if (!list.is_array()) fail("expected a list of components");
      for (size_t i = 0; i < list.size(); ++i) {
        FieldScope si(*this, std::to_string(i));
        buildComponent(list[i], *obj);
      }
    }
    if (j.contains("children")) {
      FieldScope s(*this, "children");
      const auto& list = j["children"];
      if (!list.is_array()) fail("expected a list of objects");
      for (size_t i = 0; i < list.size(); ++i) {
        FieldScope si(*this, std::to_string(i));
        buildObject(list[i], obj, false);
      }
    }
    return obj;
  }

  // Shared by plain entries and template uses. A key that is absent leaves the present value
  // alone, so a use that writes only "position" keeps the template's rotation, scale and active
  // flag.
  void applyTransform(const nlohmann::json& j, GameObject& obj) {
    if (j.contains("active")) {
      FieldScope s(*this, "active");
      bool active = true;
      FieldCodec<bool>::read(active, j["active"], *this);
      BuildAccess::setActiveSelf(obj, active);
    }
    if (j.contains("position")) {
      FieldScope s(*this, "position");
      FieldCodec<Vec3>::read(obj.transform.localPosition, j["position"], *this);
    }
    if (j.contains("rotation")) {
      FieldScope s(*this, "rotation");
      FieldCodec<float>::read(obj.transform.localRotation, j["rotation"], *this);
    }
    if (j.contains("scale")) {
      FieldScope s(*this, "scale");
      const auto& sc = j["scale"];
      if (sc.is_number()) {
        const float v = sc.get<float>();
        obj.transform.localScale = {v, v, 1};
      } else {
        Vec3 v{1, 1, 1};
        FieldCodec<Vec3>::read(v, sc, *this);
        // The Vec3 codec fills a missing z with 0, which would flatten the object: [2, 3] reads as
        // (2, 3, 0) and becomes (2, 3, 1) here.
        if (sc.size() == 2) v.z = 1;
        obj.transform.localScale = v;
      }
    }
  }

  GameObject* buildTemplateUse(const nlohmann::json& j, GameObject* parent, bool isDocRoot) {
    // Held until the end of the call, since buildTemplateRoot() works on a reference into the
    // shared data.
    TemplateRef ref;
    {
      FieldScope s(*this, "template");
      if (!j["template"].is_string()) fail("expected a template name");
      ref = templateRef(j["template"].get<std::string>());
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
      static const char* known[] = {"template", "name", "active", "position", "rotation", "scale", "comment"};
      bool ok = false;
      for (const char* k : known) ok = ok || it.key() == k;
      if (!ok) {
        FieldScope s(*this, it.key());
        fail("a template use may only override name, active, position, rotation and scale");
      }
    }
    GameObject* obj = buildTemplateRoot(*ref.data(), parent);
    if (j.contains("name")) {
      FieldScope s(*this, "name");
      if (!j["name"].is_string()) fail("expected a text");
      obj->name = j["name"].get<std::string>();
    }
    applyTransform(j, *obj);
    // By now scope_ is the outer document's again and the name is the final one: a root "Customer"
    // placed as "Guest" is reached as "Guest" from this document and as "Customer" from within the
    // template.
    if (isDocRoot) scope_->roots.push_back({obj->name, obj});
    return obj;
  }

  // The template's own references resolve against its root.
  GameObject* buildTemplateRoot(const TemplateData& data, GameObject* parent) {
    // Sixteen templates may be open at once and the seventeenth fails. Checked before Restore
    // exists, so a refusal leaves depth_ as it was.
    if (depth_ >= 16) fail("templates nest too deeply (a template that contains itself?)");
    // Restored also when the template fails: the FieldScopes of the document around it pop
    // their own keys while the error unwinds.
    struct Restore {
      Builder& b;
      std::shared_ptr<DocScope> scope;
      std::vector<std::string> path;
      ~Restore() {
        b.scope_ = std::move(scope);
        b.path_ = std::move(path);
        --b.depth_;
      }
    } restore{*this, scope_, path_};
    ++depth_;
    scope_ = std::make_shared<DocScope>();
    scope_->file = data.file;
    path_ = {"root"};
    return buildObject(data.root, parent, true);
  }

  // Creates the component through its registered class, fills its fields from the remaining keys
  // and attaches it last. A failure on the way frees it through the unique_ptr, so the object
  // never holds a half-read component. Deferred references already point into its fields; handing
  // over the unique_ptr doesn't move the component itself, so those pointers stay good.
  void buildComponent(const nlohmann::json& j, GameObject& obj) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) fail("a component needs a \"type\"");
    const std::string type = j["type"].get<std::string>();
    const ClassInfo* info = ClassRegistry::instance().find(type);
    if (!info) fail("unknown component type '" + type + "'");
    if (!info->create) fail("component type '" + type + "' cannot be created from data");
    std::unique_ptr<Component> c = info->create();
    Component* raw = c.get();
    BuildAccess::setClass(*raw, info);
    // nlohmann::json iterates keys in sorted order, not file order, so no field's reader may count
    // on the order in which the file lists them.
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "type" || it.key() == "comment") continue;
      FieldScope s(*this, it.key());
      if (it.key() == "enabled") {
        bool on = true;
        FieldCodec<bool>::read(on, it.value(), *this);
        BuildAccess::setEnabled(*raw, on);
        continue;
      }
      const FieldInfo* f = info->findField(it.key());
      if (!f) fail("component '" + type + "' has no field '" + it.key() + "'");
      f->read(*raw, it.value(), *this);
    }
    obj.attach(std::move(c));
  }

  // Second pass, run after every object exists, so a reference may point forward in the document.
  // It must not run after a failed build: a queued callback may then hold the address of a field
  // in a component already freed.
  void resolveAll() {
    for (size_t i = 0; i < deferred_.size(); ++i) {
      Deferred& d = deferred_[i];
      GameObject* target = lookup(*d.scope, d.path);
      if (!target) throw ContentError(d.scope->file, d.where, "no object at path '" + d.path + "'");
      auto savedScope = scope_;
      auto savedPath = path_;
      // Puts the reader back where the reference was written, so that a fail() inside the callback
      // names that field. The leading slash is cut because where() adds it again.
      scope_ = d.scope;
      path_ = {d.where.substr(1)};
      d.resolve(*target);
      scope_ = savedScope;
      path_ = savedPath;
    }
    deferred_.clear();
  }

  // Picks roots by the first segment, then goes down one child per segment. For
  // "MainGame/Machine/Cap" the first slash is at 8, so start runs 9 ("Machine"), 17 ("Cap"), 20
  // (the end). A path of one segment returns the root itself. A root that lacks the rest of the
  // path is passed over for the next of the same name.
  static GameObject* lookup(const DocScope& scope, const std::string& path) {
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (auto& [name, root] : scope.roots) {
      if (name != first) continue;
      GameObject* at = root;
      size_t start = slash == std::string::npos ? path.size() : slash + 1;
      while (at && start < path.size()) {
        const size_t next = path.find('/', start);
        at = at->directChild(path.substr(start, next == std::string::npos ? std::string::npos : next - start));
        start = next == std::string::npos ? path.size() : next + 1;
      }
      if (at) return at;
    }
    return nullptr;
  }

  void beginDocument(const std::string& file) {
    scope_ = std::make_shared<DocScope>();
    scope_->file = file;
  }
  const std::shared_ptr<DocScope>& scope() const { return scope_; }

  GameObject* firstCreated() const { return firstCreated_; }
  // Marks the document's "persistent" roots as kept across scenes; until then a failed build
  // takes them away with the rest.
  void keepMarkedRoots() {
    for (GameObject* o : kept_) world_.keepAcrossScenes(o);
    kept_.clear();
  }

 private:
  World& world_;
  ContentLibrary& library_;
  std::shared_ptr<DocScope> scope_;
  std::vector<std::string> path_;
  std::vector<Deferred> deferred_;
  int depth_ = 0;        // templates within templates
  int objectDepth_ = 0;  // objects within objects, templates' included
  GameObject* firstCreated_ = nullptr;
  std::vector<GameObject*> kept_;
};

// Building with the world's hooks held back until every reference is resolved.
class BuildGuard {
 public:
  explicit BuildGuard(World& w) : w_(w) { w_.beginBuild(); }
  ~BuildGuard() { w_.endBuild(); }
  BuildGuard(const BuildGuard&) = delete;
  BuildGuard& operator=(const BuildGuard&) = delete;

 private:
  World& w_;
};

}  // namespace

namespace DocumentBuilder {

void buildScene(World& world, ContentLibrary& library, const nlohmann::json& scene, const std::string& file) {
  Builder b(world, library);
  std::vector<GameObject*> roots;
  {
    BuildGuard guard(world);
    b.beginDocument(file);
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
      throw ContentError(file, "/", "a scene needs a list \"objects\"");
    b.push("objects");
    const auto& list = scene["objects"];
    for (size_t i = 0; i < list.size(); ++i) {
      FieldScope s(b, std::to_string(i));
      roots.push_back(b.buildObject(list[i], nullptr, true));
    }
    b.pop();
    b.resolveAll();
    b.keepMarkedRoots();
  }
  // Outside the guard's block, so the build has ended and all references are set before the first
  // root is activated.
  for (GameObject* r : roots) world.activateBuilt(r);
}

GameObject* instantiate(World& world, ContentLibrary& library, const TemplateRef& ref, GameObject* parent,
                        std::optional<Vec3> worldPosition) {
  if (!ref) return nullptr;
  Builder b(world, library);
  GameObject* root = nullptr;
  try {
    BuildGuard guard(world);
    b.beginDocument(ref.data()->file);
    root = b.buildTemplateRoot(*ref.data(), parent);
    b.resolveAll();
    b.keepMarkedRoots();
  } catch (const ContentError& e) {
    log::error("content", e.what());
    // Leaving the try block has already ended the build. There is nothing to destroy when the
    // failure came before any object was created.
    if (GameObject* partial = b.firstCreated()) world.destroy(partial);
    return nullptr;
  }
  // Before activation, so that nothing started by it finds the copy at the template's own
  // position.
  if (worldPosition) root->transform.setPosition(*worldPosition);
  world.activateBuilt(root);
  return root;
}


}  // namespace DocumentBuilder

GameObject* instantiate(const TemplateRef& ref, GameObject* parent, std::optional<Vec3> worldPosition) {
  World* world = parent ? &parent->world() : World::current();
  ContentLibrary* lib = world ? world->service<ContentLibrary>() : nullptr;
  if (!lib) {
    log::error("content", "no content library to instantiate '" + ref.name() + "' from");
    return nullptr;
  }
  return DocumentBuilder::instantiate(*world, *lib, ref, parent, worldPosition);
}

}  // namespace engine
