#pragma once
// The parsed, checked form of an animation controller file (content/anims/<name>.json): layers
// of named states, each state one clip of tracks and events. The file format is described at the
// top of engine/anim/Animator.h. Controllers are immutable once loaded and shared by every
// Animator that plays them.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Keyframes.h"
#include "engine/data/FieldCodec.h"

namespace engine {

class ContentLibrary;

// What a track keys on its target object.
enum class AnimProperty {
  Position,      // [x, y] local position (z is kept)
  PositionX,     // number
  PositionY,     // number
  Rotation,      // degrees, counter-clockwise
  Scale,         // [x, y] local scale
  ScaleX,        // number
  ScaleY,        // number
  Color,         // [r, g, b, a] or "#RRGGBB[AA]": Graphic::color of the target
  Alpha,         // number: the opacity of Graphic::color
  Active,        // true/false, stepped: the target's own active flag
  Sprite,        // resource path or null, stepped: Graphic::setSprite
  SortingOrder,  // integer, stepped: Graphic::sortingOrder
};

// "position", "positionX", … as written in the files; false for other names.
bool parseAnimProperty(const std::string& name, AnimProperty& out);
// Whether the property is stepped (its keys are never blended).
bool isSteppedProperty(AnimProperty p);
// Whether the property lives on a Graphic component of the target.
bool isGraphicProperty(AnimProperty p);

struct AnimationTrack {
  std::string path;                    // "" = the animated object; "A/B" = its child A, then A's child B
  std::vector<std::string> pathParts;  // path split at '/'
  AnimProperty property = AnimProperty::Position;
  std::vector<Keyframe> keys;          // sorted by time; each key carries the track's ease
};

// At `time` seconds into its state, the animated object receives the message `function` with
// `text` (GameObject::sendMessage).
struct AnimationEvent {
  float time = 0;
  std::string function;
  std::string text;
};

// A state: one clip of keyframes and events.
struct AnimationClip {
  std::string name;
  float length = 0;   // seconds
  bool loop = false;
  float speed = 1;    // multiplies the animator's speed for this state
  std::string next;   // state of the same layer that follows a non-looping state; "" holds the end
  int nextIndex = -1;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // sorted by time; equal times in file order
};

struct AnimatorLayer {
  std::string name;
  std::string defaultState;  // "" = the layer plays nothing until asked
  int defaultIndex = -1;
  std::vector<AnimationClip> states;  // sorted by name

  // Index of the state with that name, or -1.
  int find(const std::string& state) const;
};

class AnimatorController {
 public:
  std::string path;  // content path it was loaded by ("anims/MachineObject"), or the file name
  std::string file;  // the file, as named in error messages
  std::vector<AnimatorLayer> layers;

  // content/<path>.json through the library (cached there as JSON). Throws ContentError naming
  // the file and the place of the first fault.
  static std::shared_ptr<const AnimatorController> load(ContentLibrary& library, const std::string& path);
  // The same from a parsed document; `file` is used for the messages.
  static std::shared_ptr<const AnimatorController> fromJson(const nlohmann::json& doc, const std::string& file);

  // Index of the layer with that name, or -1.
  int layerIndex(const std::string& name) const;
};

// The scene field "controller" of an Animator: a content path, loaded and checked when the scene
// or template is read, so that a broken file fails the load at the field's place.
struct AnimatorControllerRef {
  std::string path;
  std::shared_ptr<const AnimatorController> data;
};

template <>
struct FieldCodec<AnimatorControllerRef> {
  static void read(AnimatorControllerRef& out, const nlohmann::json& j, FieldReader& r);
  static nlohmann::json write(const AnimatorControllerRef& ref) {
    return ref.path.empty() ? nlohmann::json() : nlohmann::json(ref.path);
  }
};

}  // namespace engine
