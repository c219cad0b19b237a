#pragma once
// The parsed, checked form of a skeleton file (content/skeletons/<name>.json): bones, slots in
// draw order, skins of attachments and animations. The file format is described at the top of
// engine/anim/SkeletonAnimation.h. Immutable once loaded; shared by every figure that uses it.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Keyframes.h"
#include "engine/core/Math.h"
#include "engine/data/FieldCodec.h"

namespace engine {

class ContentLibrary;

// A joint; its setup pose is relative to its parent bone (or to the figure's object).
struct SkeletonBone {
  std::string name;
  int parent = -1;  // an earlier bone, or -1 for a root bone
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

// A picture a slot can show, placed relative to the slot's bone.
struct SkeletonAttachment {
  std::string name;
  std::string sprite;  // resource path
  float x = 0, y = 0, rotation = 0, scale = 1;
};

// A place in the draw order on a bone that shows at most one attachment at a time.
struct SkeletonSlot {
  std::string name;
  int bone = 0;
  std::string attachment;  // setup attachment name; "" for none
  int sortingOffset = 0;   // added to the figure's sortingOrder (default: the slot's index)
  Color color = Color::white();
};

// Attachments by slot and name. A skin named "default" backs up every other skin.
struct SkeletonSkin {
  std::string name;
  std::vector<std::vector<SkeletonAttachment>> slots;  // per slot index, sorted by name

  const SkeletonAttachment* find(int slot, const std::string& attachment) const;
};

struct SkeletonBoneTimeline {
  int bone = 0;
  std::vector<Keyframe> rotate;     // degrees added to the setup rotation
  std::vector<Keyframe> translate;  // [x, y] added to the setup position
  std::vector<Keyframe> scale;      // [x, y] multiplying the setup scale
};

struct SkeletonSlotTimeline {
  int slot = 0;
  std::vector<Keyframe> attachment;  // stepped attachment names (none = nothing shown)
  std::vector<Keyframe> color;       // [r, g, b, a] multiplying the picture
};

struct SkeletonEvent {
  float time = 0;
  std::string name;
  std::string text;
};

struct SkeletonClip {
  std::string name;
  float duration = 0;  // seconds, above 0
  std::vector<SkeletonBoneTimeline> bones;
  std::vector<SkeletonSlotTimeline> slots;
  std::vector<SkeletonEvent> events;  // sorted by time
};

class SkeletonData {
 public:
  std::string path;  // content path it was loaded by ("skeletons/Customer"), or the file name
  std::string file;  // the file, as named in error messages
  std::vector<SkeletonBone> bones;
  std::vector<SkeletonSlot> slots;
  std::vector<SkeletonSkin> skins;        // sorted by name
  std::vector<SkeletonClip> animations;   // sorted by name

  // content/<path>.json through the library. Throws ContentError naming the file and the place.
  static std::shared_ptr<const SkeletonData> load(ContentLibrary& library, const std::string& path);
  static std::shared_ptr<const SkeletonData> fromJson(const nlohmann::json& doc, const std::string& file);

  int boneIndex(const std::string& name) const;
  int slotIndex(const std::string& name) const;
  const SkeletonSkin* skin(const std::string& name) const;
  const SkeletonClip* animation(const std::string& name) const;
  // The attachment of that name for the slot in `skin`, else in the "default" skin; null when
  // neither has it.
  const SkeletonAttachment* attachment(const SkeletonSkin* skin, int slot, const std::string& name) const;
};

// Scene fields of a SkeletonAnimation: the skeleton's content path, and the names of the skin and
// the animation to start with. Whichever of them is read second checks the names against the
// skeleton, so that a misspelt skin or animation fails the load at its place.
struct SkeletonPartName;
struct SkeletonRef {
  std::string path;
  std::shared_ptr<const SkeletonData> data;
  SkeletonPartName* skin = nullptr;       // checked when the skeleton arrives
  SkeletonPartName* animation = nullptr;
};
struct SkeletonPartName {
  enum class Kind { Skin, Animation };
  Kind kind = Kind::Skin;
  std::string value;
  const SkeletonRef* skeleton = nullptr;
};

template <>
struct FieldCodec<SkeletonRef> {
  static void read(SkeletonRef& out, const nlohmann::json& j, FieldReader& r);
  static nlohmann::json write(const SkeletonRef& ref) {
    return ref.path.empty() ? nlohmann::json() : nlohmann::json(ref.path);
  }
};

template <>
struct FieldCodec<SkeletonPartName> {
  static void read(SkeletonPartName& out, const nlohmann::json& j, FieldReader& r);
  static nlohmann::json write(const SkeletonPartName& name) { return name.value; }
};

}  // namespace engine
