/*
 * Turns a parsed JSON skeleton into one SkeletonData, replacing names by indices and checking them
 * as it goes, then answers lookups by name. Reading order matters: slots refer to bones, skins
 * hold one list per slot, and setup attachments and animations are checked against the skins.
 * Bones and slots keep their file order because their indices serve as references, while skins,
 * their attachments and animations are sorted for binary search. Nested Scope objects track the
 * place in the document that a failed check reports, and the code after a check relies on fail()
 * not returning. The scene field readers at the end load a skeleton and check the chosen skin and
 * animation against it.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <vector>

#include "engine/data/ContentError.h"
#include "engine/data/ContentLibrary.h"

namespace engine {

namespace {
// Needs a vector already ordered by sortByName. The pointer returned points into that vector, so
// it lasts only as long as the vector stays unchanged.
template <class T>
const T* findByName(const std::vector<T>& sorted, const std::string& name) {
  // lower_bound gives the first element not less than the name, which may be a different one:
  // looking for "b" among "a" and "c" lands on "c". Hence the equality test after it.
  auto it = std::lower_bound(sorted.begin(), sorted.end(), name, [](const T& v, const std::string& n) { return v.name < n; });
  return it != sorted.end() && it->name == name ? &*it : nullptr;
}
template <class T>
void sortByName(std::vector<T>& v) {
  std::sort(v.begin(), v.end(), [](const T& a, const T& b) { return a.name < b.name; });
}
}  // namespace

// A slot the skin doesn't mention has an empty list here, so it gives null just as an index out of
// range does.
const SkeletonAttachment* SkeletonSkin::find(int slot, const std::string& attachment) const {
  if (slot < 0 || static_cast<size_t>(slot) >= slots.size()) return nullptr;
  return findByName(slots[static_cast<size_t>(slot)], attachment);
}

// A linear search, since bones stay in file order with parents before children. While readBones is
// running it sees only the bones read so far, which is what enforces that order.
int SkeletonData::boneIndex(const std::string& name) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return static_cast<int>(i);
  return -1;
}

int SkeletonData::slotIndex(const std::string& name) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == name) return static_cast<int>(i);
  return -1;
}

const SkeletonSkin* SkeletonData::skin(const std::string& name) const { return findByName(skins, name); }
const SkeletonClip* SkeletonData::animation(const std::string& name) const { return findByName(animations, name); }

const SkeletonAttachment* SkeletonData::attachment(const SkeletonSkin* s, int slot, const std::string& name) const {
  // An empty name is how a slot says it shows nothing, so it is not looked up.
  if (name.empty()) return nullptr;
  if (s)
    if (const SkeletonAttachment* a = s->find(slot, name)) return a;
  // Reached when the given skin is null or lacks the name. The test against s avoids searching the
  // default skin twice.
  if (const SkeletonSkin* d = skin("default"); d && d != s) return d->find(slot, name);
  return nullptr;
}

// --- reading ----------------------------------------------------------------------------------

namespace {

using Scope = JsonWalker::Scope;

// [time, value] or [time, value, "ease"]; `count` numbers (0: a text or null).
std::vector<Keyframe> readKeys(JsonWalker& w, const nlohmann::json& list, int count) {
  // Refusing an empty list means that an empty key vector in a timeline can only come from a
  // property the file left out.
  if (!list.is_array() || list.empty()) w.fail("expected a list of keys [time, value]");
  std::vector<Keyframe> keys;
  for (size_t i = 0; i < list.size(); ++i) {
    Scope si(w, std::to_string(i));
    const nlohmann::json& j = list[i];
    if (!j.is_array() || j.size() < 2 || j.size() > 3) w.fail("a key is [time, value] or [time, value, \"ease\"]");
    Keyframe k;
    {
      Scope s(w, "0");
      k.time = w.numberValue(j[0]);
      if (k.time < 0) w.fail("a key's time cannot be negative");
      // Equal times pass, so a value can jump at one instant: times 0, 0.5, 0.5 are accepted,
      // while 0.5, 0.4 fails.
      if (i > 0 && k.time < keys.back().time) w.fail("keys must be in time order");
    }
    // Names cannot be blended, so these keys hold until the next one; a third entry is not read
    // for them.
    if (count == 0) k.ease = Ease::Step;
    if (j.size() == 3 && count > 0) {
      Scope s(w, "2");
      if (!j[2].is_string() || !parseEase(j[2].get<std::string>(), k.ease))
        w.fail("expected an ease: \"linear\", \"step\", \"in\", \"out\" or \"inOut\"");
    }
    // Opened after the blocks above have closed theirs, so a bad value in the fourth key is
    // reported under 3, then 1, and not beneath the time's or the ease's entry.
    Scope s(w, "1");
    if (count == 0) {
      if (j[1].is_null()) {
        // Marks a key that hides the slot's picture. readAnimation skips the name check for such
        // keys.
        k.none = true;
      } else if (j[1].is_string()) {
        k.text = j[1].get<std::string>();
      } else {
        w.fail("expected an attachment name or null");
      }
    } else if (count == 1) {
      k.value[0] = w.numberValue(j[1]);
    } else {
      w.vectorValue(j[1], count, k.value);
    }
    keys.push_back(std::move(k));
  }
  return keys;
}

// Asks whether at least one skin could show the name, as the skin worn is not known at load time.
// A name that only one costume defines is therefore valid.
bool anySkinHas(const SkeletonData& d, int slot, const std::string& name) {
  for (const SkeletonSkin& s : d.skins)
    if (s.find(slot, name)) return true;
  return false;
}

void readBones(JsonWalker& w, const nlohmann::json& doc, SkeletonData& d) {
  const nlohmann::json& bones = w.required(doc, "bones");
  Scope s(w, "bones");
  if (!bones.is_array() || bones.empty()) w.fail("expected a list of at least one bone");
  // Bones become nested objects; a chain of thousands would overflow every walk of the tree.
  constexpr int kMaxBoneDepth = 64;
  // Runs parallel to d.bones, so a parent's depth is found by its bone index.
  std::vector<int> depths;
  for (size_t i = 0; i < bones.size(); ++i) {
    Scope si(w, std::to_string(i));
    const nlohmann::json& j = bones[i];
    w.expectObject(j, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"});
    SkeletonBone b;
    b.name = w.text(j, "name", "");
    if (b.name.empty()) w.fail("a bone needs a \"name\"");
    if (d.boneIndex(b.name) >= 0) w.fail("two bones are named '" + b.name + "'");
    const std::string parent = w.text(j, "parent", "");
    if (!parent.empty()) {
      // The bone itself is not in the list yet, so naming itself or a later bone fails here. This
      // rules out cycles and lets later code handle bones in index order, with parents done first.
      // Without a parent the index stays -1.
      b.parent = d.boneIndex(parent);
      Scope sp(w, "parent");
      if (b.parent < 0) w.fail("no bone '" + parent + "' before this one (parents come first)");
    }
    // A root counts as 1 and its child as 2, so a single chain of 64 bones passes and the 65th
    // fails.
    depths.push_back(b.parent < 0 ? 1 : depths[static_cast<size_t>(b.parent)] + 1);
    if (depths.back() > kMaxBoneDepth)
      w.fail("bones nest more than " + std::to_string(kMaxBoneDepth) + " levels deep");
    b.x = static_cast<float>(w.number(j, "x", 0));
    b.y = static_cast<float>(w.number(j, "y", 0));
    b.rotation = static_cast<float>(w.number(j, "rotation", 0));
    b.scaleX = static_cast<float>(w.number(j, "scaleX", 1));
    b.scaleY = static_cast<float>(w.number(j, "scaleY", 1));
    d.bones.push_back(std::move(b));
  }
}

void readSlots(JsonWalker& w, const nlohmann::json& doc, SkeletonData& d) {
  // Slots are optional, unlike bones. Without them, a skin or an animation that names a slot fails
  // as unknown.
  if (!doc.contains("slots")) return;
  const nlohmann::json& slots = doc["slots"];
  Scope s(w, "slots");
  if (!slots.is_array()) w.fail("expected a list of slots in draw order");
  for (size_t i = 0; i < slots.size(); ++i) {
    Scope si(w, std::to_string(i));
    const nlohmann::json& j = slots[i];
    w.expectObject(j, {"name", "bone", "attachment", "order", "color"});
    SkeletonSlot sl;
    sl.name = w.text(j, "name", "");
    if (sl.name.empty()) w.fail("a slot needs a \"name\"");
    if (d.slotIndex(sl.name) >= 0) w.fail("two slots are named '" + sl.name + "'");
    const std::string bone = w.text(j, "bone", "");
    // Bones with empty names were refused, so a missing "bone" also gives -1 here and only the
    // message differs.
    sl.bone = d.boneIndex(bone);
    if (sl.bone < 0) {
      Scope sb(w, "bone");
      w.fail(bone.empty() ? "a slot needs a \"bone\"" : "no bone '" + bone + "'");
    }
    sl.attachment = w.text(j, "attachment", "");
    if (j.contains("order")) {
      Scope so(w, "order");
      if (!j["order"].is_number_integer()) w.fail("expected an integer");
      sl.sortingOffset = j["order"].get<int>();
    } else {
      // Follows the list order: the third slot gets 2. An explicit order replaces the index for
      // that slot alone and may tie with another slot's.
      sl.sortingOffset = static_cast<int>(i);
    }
    if (j.contains("color")) {
      Scope sc(w, "color");
      std::array<float, 4> c{};
      w.vectorValue(j["color"], 4, c);
      sl.color = {c[0], c[1], c[2], c[3]};
    }
    d.slots.push_back(std::move(sl));
  }
}

void readSkins(JsonWalker& w, const nlohmann::json& doc, SkeletonData& d) {
  if (!doc.contains("skins")) return;
  const nlohmann::json& skins = doc["skins"];
  Scope s(w, "skins");
  if (!skins.is_object()) w.fail("expected an object of skins by name");
  for (auto it = skins.begin(); it != skins.end(); ++it) {
    Scope ss(w, it.key());
    if (!it.value().is_object()) w.fail("expected an object of slots by name");
    SkeletonSkin skin;
    skin.name = it.key();
    // One list per skeleton slot, including those this skin leaves out, so that a slot index is
    // valid in each skin read here.
    skin.slots.resize(d.slots.size());
    for (auto st = it.value().begin(); st != it.value().end(); ++st) {
      Scope sl(w, st.key());
      const int slot = d.slotIndex(st.key());
      if (slot < 0) w.fail("no slot '" + st.key() + "'");
      if (!st.value().is_object()) w.fail("expected an object of attachments by name");
      for (auto at = st.value().begin(); at != st.value().end(); ++at) {
        Scope sa(w, at.key());
        const nlohmann::json& j = at.value();
        w.expectObject(j, {"sprite", "x", "y", "rotation", "scale"});
        SkeletonAttachment a;
        a.name = at.key();
        a.sprite = w.text(j, "sprite", "");
        {
          // Closed right after the check, so that an error in x, y, rotation or scale isn't
          // reported under "sprite".
          Scope sp(w, "sprite");
          if (!ContentLibrary::isSafeName(a.sprite)) w.fail("an attachment needs a \"sprite\" resource path");
        }
        a.x = static_cast<float>(w.number(j, "x", 0));
        a.y = static_cast<float>(w.number(j, "y", 0));
        a.rotation = static_cast<float>(w.number(j, "rotation", 0));
        a.scale = static_cast<float>(w.number(j, "scale", 1));
        skin.slots[static_cast<size_t>(slot)].push_back(std::move(a));
      }
      // SkeletonSkin::find searches this list by bisection, and the checks of setup attachments
      // and animation keys already use it during loading.
      sortByName(skin.slots[static_cast<size_t>(slot)]);
    }
    d.skins.push_back(std::move(skin));
  }
  // Sorting moves the skins about, so pointers to them may be taken only after this.
  sortByName(d.skins);
}

SkeletonClip readAnimation(JsonWalker& w, const std::string& name, const nlohmann::json& j, const SkeletonData& d) {
  w.expectObject(j, {"duration", "bones", "slots", "events"});
  SkeletonClip c;
  c.name = name;
  c.duration = static_cast<float>(w.number(j, "duration", 0));
  // A missing duration reads as 0 and ends up here too. Written as a negated comparison so that a
  // NaN would also be refused.
  if (!(c.duration >= kMinLoopSeconds)) {
    Scope s(w, "duration");
    w.fail("an animation needs a \"duration\" above 0 (at least 0.001 s, as it may loop)");
  }
  if (j.contains("bones")) {
    Scope s(w, "bones");
    if (!j["bones"].is_object()) w.fail("expected an object of bone timelines by bone name");
    for (auto it = j["bones"].begin(); it != j["bones"].end(); ++it) {
      Scope sb(w, it.key());
      w.expectObject(it.value(), {"rotate", "translate", "scale"});
      SkeletonBoneTimeline t;
      t.bone = d.boneIndex(it.key());
      if (t.bone < 0) w.fail("no bone '" + it.key() + "'");
      const nlohmann::json& tl = it.value();
      if (tl.contains("rotate")) {
        Scope sr(w, "rotate");
        // The last argument is how many numbers each key holds: one angle here, two for translate
        // and scale, four for a color.
        t.rotate = readKeys(w, tl["rotate"], 1);
      }
      if (tl.contains("translate")) {
        Scope st(w, "translate");
        t.translate = readKeys(w, tl["translate"], 2);
      }
      if (tl.contains("scale")) {
        Scope sc(w, "scale");
        t.scale = readKeys(w, tl["scale"], 2);
      }
      c.bones.push_back(std::move(t));
    }
  }
  if (j.contains("slots")) {
    Scope s(w, "slots");
    if (!j["slots"].is_object()) w.fail("expected an object of slot timelines by slot name");
    for (auto it = j["slots"].begin(); it != j["slots"].end(); ++it) {
      Scope ss(w, it.key());
      w.expectObject(it.value(), {"attachment", "color"});
      SkeletonSlotTimeline t;
      t.slot = d.slotIndex(it.key());
      if (t.slot < 0) w.fail("no slot '" + it.key() + "'");
      const nlohmann::json& tl = it.value();
      if (tl.contains("attachment")) {
        Scope sa(w, "attachment");
        t.attachment = readKeys(w, tl["attachment"], 0);
        // Checked here because readKeys knows neither the slot nor the skins. The scopes for the
        // key and its value are opened again, so the error still points at the name inside the
        // key.
        for (size_t i = 0; i < t.attachment.size(); ++i) {
          const Keyframe& k = t.attachment[i];
          if (k.none || anySkinHas(d, t.slot, k.text)) continue;
          Scope si(w, std::to_string(i));
          Scope sv(w, "1");
          w.fail("no skin has an attachment '" + k.text + "' for slot '" + it.key() + "'");
        }
      }
      if (tl.contains("color")) {
        Scope sc(w, "color");
        t.color = readKeys(w, tl["color"], 4);
      }
      c.slots.push_back(std::move(t));
    }
  }
  if (j.contains("events")) {
    Scope s(w, "events");
    if (!j["events"].is_array()) w.fail("expected a list of events");
    for (size_t i = 0; i < j["events"].size(); ++i) {
      Scope se(w, std::to_string(i));
      const nlohmann::json& ev = j["events"][i];
      w.expectObject(ev, {"time", "name", "text"});
      SkeletonEvent e;
      e.time = static_cast<float>(w.number(ev, "time", 0));
      // Both ends are included: in a clip of 1.5 s, events at 0 and 1.5 pass and one at 1.6 fails.
      if (e.time < 0 || e.time > c.duration) {
        Scope st(w, "time");
        w.fail("an event's time must lie within its animation");
      }
      e.name = w.text(ev, "name", "");
      if (e.name.empty()) w.fail("an event needs a \"name\"");
      e.text = w.text(ev, "text", "");
      c.events.push_back(std::move(e));
    }
    // Events may be listed in any order, unlike keys. The stable sort keeps events with the same
    // time in file order.
    std::stable_sort(c.events.begin(), c.events.end(),
                     [](const SkeletonEvent& a, const SkeletonEvent& b) { return a.time < b.time; });
  }
  return c;
}

std::shared_ptr<SkeletonData> readSkeleton(const nlohmann::json& doc, const std::string& file,
                                           const std::string& path) {
  JsonWalker w(file);
  w.expectObject(doc, {"bones", "slots", "skins", "animations"});
  auto d = std::make_shared<SkeletonData>();
  d->path = path;
  d->file = file;
  readBones(w, doc, *d);
  readSlots(w, doc, *d);
  readSkins(w, doc, *d);
  // Setup attachments must exist in some skin, else a figure shows a hole nobody notices.
  for (size_t i = 0; i < d->slots.size(); ++i) {
    const SkeletonSlot& sl = d->slots[i];
    if (sl.attachment.empty() || anySkinHas(*d, static_cast<int>(i), sl.attachment)) continue;
    Scope s(w, "slots");
    Scope si(w, std::to_string(i));
    Scope sa(w, "attachment");
    w.fail("no skin has an attachment '" + sl.attachment + "' for slot '" + sl.name + "'");
  }
  if (doc.contains("animations")) {
    Scope s(w, "animations");
    if (!doc["animations"].is_object()) w.fail("expected an object of animations by name");
    for (auto it = doc["animations"].begin(); it != doc["animations"].end(); ++it) {
      Scope sa(w, it.key());
      // Read last, as its timelines are resolved against the finished bones, slots and skins.
      d->animations.push_back(readAnimation(w, it.key(), it.value(), *d));
    }
    sortByName(d->animations);
  }
  return d;
}

}  // namespace

// Needs no library; the file name also stands in as the path that checkPartName quotes in its
// messages.
std::shared_ptr<const SkeletonData> SkeletonData::fromJson(const nlohmann::json& doc, const std::string& file) {
  return readSkeleton(doc, file, file);
}

std::shared_ptr<const SkeletonData> SkeletonData::load(ContentLibrary& library, const std::string& path) {
  const auto file = library.locate("", path + ".json", "");
  // The empty path is tested on its own because the name passed to locate would then be ".json",
  // which is not empty.
  if (!file || path.empty()) throw ContentError(path, "", "not a valid content path");
  // The document only has to live through this call, since readSkeleton copies what it keeps.
  return readSkeleton(*library.loadJson(path + ".json"), file->string(), path);
}

// --- scene fields -----------------------------------------------------------------------------

namespace {
// The problem with `name` in `skeleton`, or "" when there is none.
std::string checkPartName(const SkeletonPartName& name, const SkeletonData& skeleton) {
  // An empty name means that none was chosen, or that the field has not been read yet; neither is
  // an error.
  if (name.value.empty()) return {};
  if (name.kind == SkeletonPartName::Kind::Skin) {
    if (!skeleton.skin(name.value)) return "skin '" + name.value + "' is not in " + skeleton.path;
  } else if (!skeleton.animation(name.value)) {
    return "animation '" + name.value + "' is not in " + skeleton.path;
  }
  return {};
}
}  // namespace

void FieldCodec<SkeletonRef>::read(SkeletonRef& out, const nlohmann::json& j, FieldReader& r) {
  // A null field means no skeleton, so the chosen names are left unchecked.
  if (j.is_null()) {
    out.path.clear();
    out.data.reset();
    return;
  }
  if (!j.is_string()) r.fail("expected a skeleton path such as \"skeletons/Customer\"");
  out.path = j.get<std::string>();
  try {
    out.data = SkeletonData::load(r.library(), out.path);
  } catch (const ContentError& e) {
    // Reported again through the field reader, so that the error gives the place in the scene as
    // well as the cause in the skeleton file.
    r.fail("skeleton '" + out.path + "': " + e.what());
  }
  // A name read before the skeleton is checked here. One still to come is normally empty and
  // passes, then is checked by its own read, which finds the data loaded.
  for (const SkeletonPartName* name : {out.skin, out.animation}) {
    if (!name) continue;
    if (std::string problem = checkPartName(*name, *out.data); !problem.empty()) r.fail(problem);
  }
}

void FieldCodec<SkeletonPartName>::read(SkeletonPartName& out, const nlohmann::json& j, FieldReader& r) {
  if (!j.is_string()) r.fail("expected a text");
  out.value = j.get<std::string>();
  // Without data the skeleton has not been read or is null, so the check is left to the skeleton's
  // own read.
  if (out.skeleton && out.skeleton->data)
    if (std::string problem = checkPartName(out, *out.skeleton->data); !problem.empty()) r.fail(problem);
}

}  // namespace engine
