/*
 * Turns a controller's JSON into checked layers, states, tracks and events, and looks layers and
 * states up by name. load() and fromJson() both end in readController(), which descends through
 * readLayer(), readState(), readTrack() and readKey(), passing one JsonWalker along so that a
 * Scope names the place a fault belongs to. Order matters on the way: a state's length must be
 * known before its events are checked, and a layer's states must be sorted before their names
 * become indexes. The lines after a w.fail() count on it not returning.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/data/ContentError.h"
#include "engine/data/ContentLibrary.h"

namespace engine {

// --- properties -------------------------------------------------------------------------------

namespace {
// The names a track's "property" may have. A new property needs a row here, a place in the two
// tests below if it steps or belongs to a Graphic, a case in readKey() unless its value is a
// single number, and a mention in readTrack()'s fault text.
const std::pair<const char*, AnimProperty> kProperties[] = {
    {"position", AnimProperty::Position},   {"positionX", AnimProperty::PositionX},
    {"positionY", AnimProperty::PositionY}, {"rotation", AnimProperty::Rotation},
    {"scale", AnimProperty::Scale},         {"scaleX", AnimProperty::ScaleX},
    {"scaleY", AnimProperty::ScaleY},       {"color", AnimProperty::Color},
    {"alpha", AnimProperty::Alpha},         {"active", AnimProperty::Active},
    {"sprite", AnimProperty::Sprite},       {"sortingOrder", AnimProperty::SortingOrder},
};
}  // namespace

// Exact, case-sensitive match; `out` is left untouched when the name is unknown.
bool parseAnimProperty(const std::string& name, AnimProperty& out) {
  for (auto& [n, p] : kProperties) {
    if (name == n) {
      out = p;
      return true;
    }
  }
  return false;
}

// These have no values in between, so readKey() gives their keys Ease::Step whatever the file
// says.
bool isSteppedProperty(AnimProperty p) {
  return p == AnimProperty::Active || p == AnimProperty::Sprite || p == AnimProperty::SortingOrder;
}

// Overlaps with isSteppedProperty() but is not the same set: color and alpha are on the Graphic
// yet can be eased, while active steps but belongs to the object itself.
bool isGraphicProperty(AnimProperty p) {
  return p == AnimProperty::Color || p == AnimProperty::Alpha || p == AnimProperty::Sprite ||
         p == AnimProperty::SortingOrder;
}

// Binary search, so `states` must be sorted by name. lower_bound gives the first name not less
// than the wanted one, hence the equality test: with "capopen" and "idle", looking for "closed"
// lands on "idle" and returns -1.
int AnimatorLayer::find(const std::string& state) const {
  auto it = std::lower_bound(states.begin(), states.end(), state,
                             [](const AnimationClip& c, const std::string& n) { return c.name < n; });
  return it != states.end() && it->name == state ? static_cast<int>(it - states.begin()) : -1;
}

// A linear search, because layers stay in file order: that order decides which layer wins a
// property.
int AnimatorController::layerIndex(const std::string& name) const {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == name) return static_cast<int>(i);
  return -1;
}

// --- reading ----------------------------------------------------------------------------------

namespace {

using Scope = JsonWalker::Scope;

// One key: [time, value] or [time, value, "ease"].
Keyframe readKey(JsonWalker& w, const nlohmann::json& j, AnimProperty property, Ease trackEase) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3) w.fail("a key is [time, value] or [time, value, \"ease\"]");
  Keyframe k;
  // Weakest to strongest: the track's ease, the key's own third element, and above both the fixed
  // step of a stepped property. For such a property a third element is neither applied nor
  // checked.
  k.ease = isSteppedProperty(property) ? Ease::Step : trackEase;
  {
    // The scope names are positions inside the key. The braces end this one before the value is
    // read, so a bad value is not reported under the time.
    Scope s(w, "0");
    k.time = w.numberValue(j[0]);
    if (k.time < 0) w.fail("a key's time cannot be negative");
  }
  if (j.size() == 3 && !isSteppedProperty(property)) {
    Scope s(w, "2");
    if (!j[2].is_string() || !parseEase(j[2].get<std::string>(), k.ease))
      w.fail("expected an ease: \"linear\", \"step\", \"in\", \"out\" or \"inOut\"");
  }
  Scope s(w, "1");
  const nlohmann::json& v = j[1];
  switch (property) {
    case AnimProperty::Position:
    case AnimProperty::Scale: w.vectorValue(v, 2, k.value); break;
    case AnimProperty::Color: w.vectorValue(v, 4, k.value); break;
    case AnimProperty::Active:
      if (!v.is_boolean()) w.fail("expected true or false");
      k.value[0] = v.get<bool>() ? 1.0f : 0.0f;
      break;
    case AnimProperty::Sprite:
      if (v.is_null()) {
        // null is kept as a flag of its own rather than as empty text; an empty string leaves the
        // flag alone and skips the name check.
        k.none = true;
      } else if (v.is_string()) {
        k.text = v.get<std::string>();
        if (!k.text.empty() && !ContentLibrary::isSafeName(k.text)) w.fail("not a valid sprite path '" + k.text + "'");
      } else {
        w.fail("expected a sprite path or null");
      }
      break;
    case AnimProperty::SortingOrder:
      // Kept where a float holds it exactly, so the value read back as an int is the one written.
      if (!v.is_number_integer() || v.get<int64_t>() < -kMaxSortingOrder || v.get<int64_t>() > kMaxSortingOrder)
        w.fail("expected an integer from -" + std::to_string(kMaxSortingOrder) + " to " +
               std::to_string(kMaxSortingOrder));
      // Single values, flags included, all go into slot 0 of the value.
      k.value[0] = static_cast<float>(v.get<int64_t>());
      break;
    default: k.value[0] = w.numberValue(v); break;
  }
  return k;
}

AnimationTrack readTrack(JsonWalker& w, const nlohmann::json& j) {
  w.expectObject(j, {"path", "property", "ease", "keys"});
  AnimationTrack t;
  t.path = w.text(j, "path", "");
  if (!t.path.empty()) {
    Scope s(w, "path");
    if (!ContentLibrary::isSafeName(t.path)) w.fail("a track path is \"\" or child names joined by '/'");
    size_t start = 0;
    // Cuts the path at each '/': "Cap/Shine" gives "Cap" with start moving from 0 to 4, then
    // "Shine", where no further slash is found and the loop ends. An empty path leaves pathParts
    // empty, which means the animated object itself.
    while (start <= t.path.size()) {
      const size_t slash = t.path.find('/', start);
      t.pathParts.push_back(t.path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
  }
  {
    const std::string name = w.text(j, "property", "");
    Scope s(w, "property");
    if (name.empty()) w.fail("a track needs a \"property\"");
    if (!parseAnimProperty(name, t.property))
      w.fail("unknown property '" + name +
             "' (known: position, positionX, positionY, rotation, scale, scaleX, scaleY, color, alpha, active, "
             "sprite, sortingOrder)");
  }
  // The track's ease name is checked even when the property steps and will not use it.
  Ease ease = Ease::Linear;
  {
    const std::string name = w.text(j, "ease", "linear");
    Scope s(w, "ease");
    if (!parseEase(name, ease)) w.fail("unknown ease '" + name + "' (known: linear, step, in, out, inOut)");
  }
  const nlohmann::json& keys = w.required(j, "keys");
  Scope s(w, "keys");
  if (!keys.is_array() || keys.empty()) w.fail("expected a list of keys [time, value]");
  for (size_t i = 0; i < keys.size(); ++i) {
    Scope si(w, std::to_string(i));
    t.keys.push_back(readKey(w, keys[i], t.property, ease));
    // Comparing with the previous key is enough to prove the whole list ordered. Equal times pass,
    // since they make an instant jump.
    if (i > 0 && t.keys[i].time < t.keys[i - 1].time) w.fail("keys must be in time order");
  }
  return t;
}

AnimationEvent readEvent(JsonWalker& w, const nlohmann::json& j, float length) {
  w.expectObject(j, {"time", "function", "text"});
  AnimationEvent e;
  // Narrowed to float like the state's length, so an event written with the same number as the
  // length compares equal and is accepted.
  e.time = static_cast<float>(w.number(j, "time", 0));
  if (e.time < 0 || e.time > length) {
    Scope s(w, "time");
    w.fail("an event's time must lie within its state (0 to " + nlohmann::json(length).dump() + ")");
  }
  e.function = w.text(j, "function", "");
  if (e.function.empty()) w.fail("an event needs a \"function\" (the message it sends)");
  e.text = w.text(j, "text", "");
  return e;
}

AnimationClip readState(JsonWalker& w, const std::string& name, const nlohmann::json& j) {
  w.expectObject(j, {"length", "loop", "speed", "next", "tracks", "events"});
  AnimationClip c;
  c.name = name;
  c.loop = w.boolean(j, "loop", false);
  c.speed = static_cast<float>(w.number(j, "speed", 1));
  if (c.speed < 0) {
    Scope s(w, "speed");
    w.fail("a state's speed cannot be negative");
  }
  c.next = w.text(j, "next", "");
  if (c.loop && !c.next.empty()) {
    Scope s(w, "next");
    w.fail("a looping state never ends, so it cannot have a \"next\"");
  }
  if (j.contains("tracks")) {
    Scope s(w, "tracks");
    if (!j["tracks"].is_array()) w.fail("expected a list of tracks");
    for (size_t i = 0; i < j["tracks"].size(); ++i) {
      Scope si(w, std::to_string(i));
      c.tracks.push_back(readTrack(w, j["tracks"][i]));
    }
  }
  // Without a length the state lasts until its last key.
  float lastKey = 0;
  // back() is valid and is the track's latest key because readTrack() refuses empty or unordered
  // key lists. Tracks ending at 0.6 and 0.5 give 0.6; no tracks give 0.
  for (auto& t : c.tracks) lastKey = std::max(lastKey, t.keys.back().time);
  c.length = static_cast<float>(w.number(j, "length", lastKey));
  {
    Scope s(w, "length");
    if (c.length < 0) w.fail("a state's length cannot be negative");
    // A loop of length 0 would fit endlessly often into any span of time. A looping state with
    // neither a length nor tracks gets length 0 and fails here too. The negated >= also refuses a
    // NaN.
    if (c.loop && !(c.length >= kMinLoopSeconds)) w.fail("a looping state needs a length of at least 0.001 s");
  }
  if (j.contains("events")) {
    Scope s(w, "events");
    if (!j["events"].is_array()) w.fail("expected a list of events");
    for (size_t i = 0; i < j["events"].size(); ++i) {
      Scope si(w, std::to_string(i));
      c.events.push_back(readEvent(w, j["events"][i], c.length));
    }
    // Stable, so events with equal times keep their order in the file.
    std::stable_sort(c.events.begin(), c.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  return c;
}

AnimatorLayer readLayer(JsonWalker& w, const nlohmann::json& j, size_t index) {
  w.expectObject(j, {"name", "default", "states"});
  AnimatorLayer layer;
  layer.name = w.text(j, "name", index == 0 ? "Base" : "Layer" + std::to_string(index));
  const nlohmann::json& states = w.required(j, "states");
  {
    Scope s(w, "states");
    if (!states.is_object()) w.fail("expected an object of states by name");
    for (auto it = states.begin(); it != states.end(); ++it) {
      Scope si(w, it.key());
      if (it.key().empty()) w.fail("a state needs a name");
      layer.states.push_back(readState(w, it.key(), it.value()));
    }
    // Must come before any find(), and the order must not change afterwards, because nextIndex and
    // defaultIndex are positions in this vector.
    std::sort(layer.states.begin(), layer.states.end(),
              [](const AnimationClip& a, const AnimationClip& b) { return a.name < b.name; });
    // A second pass, so a state may name one that is read after it, or itself. With "capopen" at 0
    // and "idle" at 1, a next of "idle" becomes nextIndex 1.
    for (AnimationClip& c : layer.states) {
      if (c.next.empty()) continue;
      c.nextIndex = layer.find(c.next);
      Scope si(w, c.name);
      Scope sn(w, "next");
      if (c.nextIndex < 0) w.fail("no state '" + c.next + "' in layer '" + layer.name + "'");
    }
  }
  layer.defaultState = w.text(j, "default", "");
  if (!layer.defaultState.empty()) {
    layer.defaultIndex = layer.find(layer.defaultState);
    Scope s(w, "default");
    if (layer.defaultIndex < 0) w.fail("no state '" + layer.defaultState + "' in layer '" + layer.name + "'");
  }
  return layer;
}

// `file` names the source in faults, `path` is the content path kept with the controller.
std::shared_ptr<AnimatorController> readController(const nlohmann::json& doc, const std::string& file,
                                                   const std::string& path) {
  JsonWalker w(file);
  w.expectObject(doc, {"layers"});
  auto c = std::make_shared<AnimatorController>();
  c->path = path;
  c->file = file;
  const nlohmann::json& layers = w.required(doc, "layers");
  Scope s(w, "layers");
  if (!layers.is_array() || layers.empty()) w.fail("expected a list of at least one layer");
  for (size_t i = 0; i < layers.size(); ++i) {
    Scope si(w, std::to_string(i));
    c->layers.push_back(readLayer(w, layers[i], i));
    // Runs on the final names, default ones included: an unnamed second layer clashes with a first
    // one called "Layer1". Without it layerIndex() could only ever find the first of the two.
    for (size_t k = 0; k < i; ++k)
      if (c->layers[k].name == c->layers[i].name) w.fail("two layers are named '" + c->layers[i].name + "'");
  }
  return c;
}

}  // namespace

// For a document already in memory: `file` stands in for the content path as well, and no library
// is involved.
std::shared_ptr<const AnimatorController> AnimatorController::fromJson(const nlohmann::json& doc,
                                                                      const std::string& file) {
  return readController(doc, file, file);
}

std::shared_ptr<const AnimatorController> AnimatorController::load(ContentLibrary& library, const std::string& path) {
  const auto file = library.locate("", path + ".json", "");
  // The empty path is tested separately because adding the extension turns it into ".json", which
  // is no longer empty.
  if (!file || path.empty()) throw ContentError(path, "", "not a valid content path");
  // Parsed per load (the JSON itself is cached by the library): a scene holds a few dozen
  // animators, and a cache keyed by library would outlive the libraries of tests.
  return readController(*library.loadJson(path + ".json"), file->string(), path);
}

// null clears both the path and the data. A ContentError from load() is passed on through
// r.fail(), so the fault is reported at the scene field and still names the controller.
void FieldCodec<AnimatorControllerRef>::read(AnimatorControllerRef& out, const nlohmann::json& j, FieldReader& r) {
  if (j.is_null()) {
    out = {};
    return;
  }
  if (!j.is_string()) r.fail("expected a controller path such as \"anims/MachineObject\"");
  out.path = j.get<std::string>();
  try {
    out.data = AnimatorController::load(r.library(), out.path);
  } catch (const ContentError& e) {
    r.fail("controller '" + out.path + "': " + e.what());
  }
}

}  // namespace engine
