#pragma once
// Keyframe animation of an object and its descendants: named states on layers, each state a clip
// of tracks (properties over time) and events (named messages at given times).
//
// Scene fields: controller (content path of the controller file), speed.
//   { "type": "Animator", "controller": "anims/MachineObject", "speed": 1 }
// Messages (for buttons, scripts and events): playState (a state name: plays it from its start
// on the first layer that has it), setSpeed (a number).
//
// Controller file, content/anims/MachineObject.json (comments allowed):
//   {
//     "layers": [
//       { "name": "Base", "default": "idle",
//         "states": {
//           "idle": { "length": 2.0, "loop": true,
//                     "tracks": [ { "path": "Cap", "property": "rotation", "ease": "inOut",
//                                   "keys": [[0, -2], [1, 2], [2, -2]] } ] },
//           "capopen": { "length": 1.0, "loop": false, "speed": 1, "next": "idle",
//                        "tracks": [ { "path": "Cap", "property": "position", "ease": "inOut",
//                                      "keys": [[0, [0, 2]], [0.6, [0, 3.2]]] },
//                                    { "path": "Cap/Shine", "property": "active",
//                                      "keys": [[0, false], [0.5, true]] } ],
//                        "events": [ { "time": 1.0, "function": "setAniAction",
//                                      "text": "guide/1/chopsticks/x" } ] } } } ] }
//
// - layers: at least one; "name" (default "Base" for the first, "Layer<i>" after), "default" (the
//   state that plays when the animator is enabled; absent: the layer waits for play()), "states"
//   by name.
// - state: "length" in seconds (default: the time of its last key), "loop" (default false),
//   "speed" (≥ 0, default 1), "next" (a state of the same layer that follows when a non-looping
//   state ends; without it the state holds its last frame), "tracks", "events".
// - track: "path" ("" = the animated object, "A/B" = its child A, then A's child B; inactive
//   children count), "property", "ease" ("linear" default, "step", "in", "out", "inOut"),
//   "keys": [time, value] in time order, or [time, value, "ease"] to shape one segment
//   differently. Equal times make an instant jump; before the first key the first value holds.
//   Properties and their values:
//     position, scale: [x, y]      positionX, positionY, rotation (degrees), scaleX, scaleY: number
//     color: [r, g, b(, a)] or "#RRGGBB[AA]" and alpha: number — on the target's Graphic
//     active: true/false (the target's own flag)       sprite: resource path or null (Graphic)
//     sortingOrder: integer (Graphic)
//   active, sprite and sortingOrder always step.
// - event: "time" (0 … length), "function" (a message name), "text" (default "").
// Unknown keys are faults, so a misspelt key fails the load instead of doing nothing.
//
// Playing:
// - The animator runs on scaled game time (it stands still at time scale 0) times `speed` times
//   the state's speed. AnimationSystem advances every active animator once a frame, after the
//   routines and before the late updates.
// - Each frame covers a span of each layer's timeline; every event in the span is sent exactly
//   once, in time order: also across several loops of a looping state, and on from a non-looping
//   state into its next state in one long frame. The first frame of a play also sends the events
//   at its starting time (an event at 0 fires when a state plays from 0); an event at `length`
//   fires when the state reaches its end. After the events, the pose at the new time is applied;
//   a state that hands over to its next one leaves its final pose first. Layers run in order, so
//   a later layer wins a property that two layers key. The present state of each layer writes
//   its pose every frame, also once it has ended, so code that sets a property that state keys
//   is overwritten in the next frame; the properties it does not key are left alone.
// - Events call `gameObject().sendMessage(function, text)`: every component of the animated object
//   that declares the message handles it. Each one is also recorded as a `message` event.
// - An event handler may play another state: the rest of that layer's frame is dropped and the
//   new state starts at once (its start events fire and its first pose shows in the same frame).
//   A handler that turns the animator off ends its frame there.
// - Every state start (play(), a next state, a default state on enable) is recorded as an
//   `anim` event with the object's name, the state and the layer index.
// - Enabling the animator (re)starts every layer's default state, as a fresh load does; a state
//   given by play() while the animator was off is kept instead.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"

namespace engine {

class Graphic;

class Animator final : public Component {
 public:
  // --- scene data ----------------------------------------------------------------------------
  // Multiplies the frame's game time; 0 freezes the animation (negative counts as 0).
  float speed = 1;

  // --- hooks ---------------------------------------------------------------------------------
  void onEnable() override;

  // --- operations ----------------------------------------------------------------------------
  // -- controller
  // Loads content/<path>.json from the running game's library; a fault is logged and leaves the
  // animator as it was (false).
  bool setController(const std::string& path);
  // Replaces the controller; null removes it. When the animator is on, default states start.
  void setController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.data.get(); }

  // -- playing
  // Plays `state` on `layer` (-1: the first layer that has it) from `normalizedTime` × its length
  // (0 = the start, 1 = the end; a looping state may start past 1). A negative normalizedTime
  // continues the state when it is already the layer's present state, else starts it from 0.
  // An unknown state or layer is logged and ignored (false).
  bool play(const std::string& state, int layer = -1, float normalizedTime = 0);
  // Plays `state` on every layer that has it; returns how many do.
  int playAll(const std::string& state, float normalizedTime = 0);
  // Whether `layer` (-1: any layer) has a state of that name.
  bool hasState(const std::string& state, int layer = -1) const;

  int layerCount() const { return static_cast<int>(layers_.size()); }
  // Index of the layer with that name, or -1.
  int layerIndex(const std::string& name) const;
  // Name of the layer's present state; "" when it plays none.
  const std::string& currentState(int layer = 0) const;
  // The clip of the layer's present state, or null.
  const AnimationClip* currentClip(int layer = 0) const;
  // The present clip of each layer that plays one, layer by layer.
  std::vector<const AnimationClip*> playingClips() const;
  // Seconds since the layer's state started, over its length. It keeps growing past 1 while a
  // looping state loops (2.5 = halfway through the third loop) and stays at 1 once a
  // non-looping state has ended. 0 when the layer plays nothing; 1 for a zero-length state.
  float normalizedTime(int layer = 0) const;
  // Whether the layer (-1: any layer) has a state that is still running: a looping state, or a
  // non-looping one that has not reached its end.
  bool isPlaying(int layer = -1) const;

  // -- the frame step
  // Advances every layer by `frameSeconds` × speed, sending the events on the way, and applies
  // the pose. advance(0) applies the present pose (and the start events of a state just played).
  void advance(float frameSeconds);

  // --- describe ------------------------------------------------------------------------------
  static void describe(ClassBuilder<Animator>& c);

 private:
  // A track's target, found when its state starts.
  struct Binding {
    Handle<GameObject> object;
    Handle<Graphic> graphic;
  };
  struct LayerPlay {
    int state = -1;
    double time = 0;         // seconds since the state started (held at the length once ended)
    bool fresh = false;      // the next frame includes `time` itself (start events)
    bool finished = false;   // a non-looping state at its end without a next state
    bool requested = false;  // given by play() while the animator was off
    uint32_t generation = 0; // counts starts, so that a handler's play() is noticed
    std::vector<Binding> bindings;
  };
  enum class Flow { Done, Restarted, Stopped };

  // --- scene data ----------------------------------------------------------------------------
  AnimatorControllerRef controller_;

  // --- run-time state ------------------------------------------------------------------------
  const AnimatorController* bound_ = nullptr;  // the controller layers_ was made for
  std::vector<LayerPlay> layers_;
  uint64_t epoch_ = 0;    // counts controller changes
  bool running_ = false;  // within advance() of an animator that was on

  // --- operations ----------------------------------------------------------------------------
  void bindController();
  const AnimationClip& clipOf(size_t layer) const;
  void startState(size_t layer, int state, float normalizedTime);
  void startDefaults();
  void bind(size_t layer);
  Flow advanceLayer(size_t layer, double seconds);
  Flow sendEvent(const AnimationEvent& e, size_t layer, uint32_t generation, uint64_t epoch);
  void applyPose(size_t layer, double time);
};

}  // namespace engine
