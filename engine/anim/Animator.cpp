/*
 * Plays the states of an AnimatorController on a game object, each layer running its own state
 * side by side. A controller is first bound, which sizes the layers; starting a state then finds
 * the targets of its tracks, and each advance moves the layer times, sends the events passed and
 * writes the sampled pose into transforms and graphics. Event handlers may call back into play or
 * swap the controller in the middle of a step. The epoch (per controller) and the generation (per
 * started state) are counters that let the running step notice this and stop or begin again.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ContentError.h"
#include "engine/data/LoadFromContent.h"
#include "engine/render/Graphic.h"

namespace engine {

namespace {
// A frame in which states hand over to each other more often than this is cut short: a cycle
// of zero-length states (or a start event that replays its own state) would never end.
constexpr int kMaxStartsPerFrame = 64;
// currentState returns a reference, so the empty answer has to be a string that outlives the call.
const std::string kNoState;
}  // namespace

// --- controller -------------------------------------------------------------------------------

bool Animator::setController(const std::string& path) {
  // A failed load returns before anything changes, so the previous controller keeps playing.
  auto data = loadFromContent<AnimatorController>(gameObject(), "controller", path);
  if (!data) return false;
  setController(std::move(data));
  return true;
}

// The path is copied before the pointer is moved from. Setting the controller already bound keeps
// its layers, but an active animator still restarts its default states.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_.path = controller ? controller->path : std::string();
  controller_.data = std::move(controller);
  bindController();
  if (isActiveAndEnabled()) startDefaults();
}

// Called at the start of each entry point that needs layers, because the controller field can also
// be filled without setController. It costs one pointer comparison when nothing changed; otherwise
// all play state is dropped, and a null controller leaves zero layers.
void Animator::bindController() {
  if (bound_ == controller_.data.get()) return;
  bound_ = controller_.data.get();
  ++epoch_;
  layers_.assign(bound_ ? bound_->layers.size() : 0, LayerPlay{});
}

// Needs a bound controller and a layer with a state: a state of -1 would become a huge index.
const AnimationClip& Animator::clipOf(size_t layer) const {
  return bound_->layers[layer].states[static_cast<size_t>(layers_[layer].state)];
}

// --- playing ----------------------------------------------------------------------------------

bool Animator::play(const std::string& state, int layer, float normalizedTime) {
  bindController();
  if (!bound_) {
    log::warning("anim", gameObject().name + ": play('" + state + "') without a controller");
    return false;
  }
  if (layer >= static_cast<int>(layers_.size())) {
    log::warning("anim", gameObject().name + ": no layer " + std::to_string(layer) + " in " + bound_->path);
    return false;
  }
  int index = -1;
  // A negative layer means the first one that has the state. The loop ends as soon as index is
  // found, so layer then holds the matching layer: with the state on layers 1 and 2, it stops at
  // 1.
  if (layer < 0) {
    for (size_t i = 0; i < layers_.size() && index < 0; ++i) {
      index = bound_->layers[i].find(state);
      layer = static_cast<int>(i);
    }
  } else {
    index = bound_->layers[static_cast<size_t>(layer)].find(state);
  }
  if (index < 0) {
    log::warning("anim", gameObject().name + ": no state '" + state + "' in " + bound_->path);
    return false;
  }
  LayerPlay& l = layers_[static_cast<size_t>(layer)];
  // A negative time asks for the state without a restart: if it is already the current one, even
  // finished, it is left as it is; any other state starts from 0.
  if (normalizedTime < 0 && l.state == index) return true;
  if (!std::isfinite(normalizedTime) || normalizedTime < 0) normalizedTime = 0;
  startState(static_cast<size_t>(layer), index, normalizedTime);
  // Set after startState, which clears the flag. It makes a state chosen on an inactive animator
  // survive the startDefaults of the next enable.
  layers_[static_cast<size_t>(layer)].requested = !isActiveAndEnabled();
  return true;
}

int Animator::playAll(const std::string& state, float normalizedTime) {
  bindController();
  int played = 0;
  // The find comes first so that play does not warn about layers lacking the state.
  for (size_t i = 0; i < layers_.size(); ++i)
    if (bound_->layers[i].find(state) >= 0 && play(state, static_cast<int>(i), normalizedTime)) ++played;
  if (played == 0) log::warning("anim", gameObject().name + ": no layer has a state '" + state + "'");
  return played;
}

bool Animator::hasState(const std::string& state, int layer) const {
  const AnimatorController* c = controller();
  if (!c) return false;
  for (size_t i = 0; i < c->layers.size(); ++i)
    if ((layer < 0 || static_cast<int>(i) == layer) && c->layers[i].find(state) >= 0) return true;
  return false;
}

int Animator::layerIndex(const std::string& name) const {
  return bound_ ? bound_->layerIndex(name) : -1;
}

const AnimationClip* Animator::currentClip(int layer) const {
  if (layer < 0 || layer >= layerCount() || layers_[static_cast<size_t>(layer)].state < 0) return nullptr;
  return &clipOf(static_cast<size_t>(layer));
}

const std::string& Animator::currentState(int layer) const {
  const AnimationClip* c = currentClip(layer);
  return c ? c->name : kNoState;
}

std::vector<const AnimationClip*> Animator::playingClips() const {
  std::vector<const AnimationClip*> out;
  for (int i = 0; i < layerCount(); ++i)
    if (const AnimationClip* c = currentClip(i)) out.push_back(c);
  return out;
}

// Looping time is not wrapped, so the result grows past 1: 2.5 is halfway through the third round.
// A state without length counts as complete.
float Animator::normalizedTime(int layer) const {
  const AnimationClip* c = currentClip(layer);
  if (!c) return 0;
  if (c->length <= 0) return 1;
  return static_cast<float>(layers_[static_cast<size_t>(layer)].time / c->length);
}

// A looping state counts as playing for as long as it is current, any other until it finishes. A
// negative layer asks about all layers.
bool Animator::isPlaying(int layer) const {
  for (int i = 0; i < layerCount(); ++i) {
    if (layer >= 0 && i != layer) continue;
    const LayerPlay& l = layers_[static_cast<size_t>(i)];
    if (l.state >= 0 && (clipOf(static_cast<size_t>(i)).loop || !l.finished)) return true;
  }
  return false;
}

// Only sets the layer up; the pose is written by the next advanceLayer pass. Starting a 2 s clip
// at 1.5 gives 3 s when it loops, but is held at 2 s when it does not.
void Animator::startState(size_t layer, int state, float normalizedTime) {
  LayerPlay& l = layers_[layer];
  l.state = state;
  const AnimationClip& clip = clipOf(layer);
  const double start = static_cast<double>(normalizedTime) * clip.length;
  l.time = clip.loop ? start : std::min(start, static_cast<double>(clip.length));
  l.fresh = true;
  l.finished = false;
  l.requested = false;
  ++l.generation;
  bind(layer);
  if (EventLog* log = EventLog::of(world()); log && log->listening())
    log->emit("anim", {{"object", gameObject().name}, {"state", clip.name}, {"layer", static_cast<int>(layer)}});
}

void Animator::startDefaults() {
  for (size_t i = 0; i < layers_.size(); ++i) {
    LayerPlay& l = layers_[i];
    // The request is used up here, so it holds for one enable only; the one after it starts the
    // default state again.
    if (l.requested) {
      l.requested = false;
      continue;
    }
    const int def = bound_->layers[i].defaultIndex;
    if (def >= 0) {
      startState(i, def, 0);
    } else {
      // Clears the layer but keeps the generation rising, so a step in progress can tell that its
      // state is gone.
      l = LayerPlay{.generation = l.generation + 1};
    }
  }
}

// Finds each track's target below the animated object. Missing ones are reported once per
// controller, state and path, and their tracks do nothing.
void Animator::bind(size_t layer) {
  const AnimationClip& clip = clipOf(layer);
  std::vector<Binding>& out = layers_[layer].bindings;
  // One binding per track at the same index, as applyPose relies on; a track whose target is
  // missing keeps an empty one.
  out.assign(clip.tracks.size(), Binding{});
  for (size_t t = 0; t < clip.tracks.size(); ++t) {
    const AnimationTrack& track = clip.tracks[t];
    GameObject* target = &gameObject();
    for (const std::string& part : track.pathParts) {
      target = target->directChild(part);
      if (!target) break;
    }
    if (!target) {
      log::errorOnce("anim:" + bound_->path + ":" + clip.name + ":" + track.path, "anim",
                     gameObject().name + ": state '" + clip.name + "' of " + bound_->path + " animates '" +
                         track.path + "', which is not below the object");
      continue;
    }
    out[t].object = target;
    if (isGraphicProperty(track.property)) {
      Graphic* g = target->getComponent<Graphic>();
      if (!g)
        log::errorOnce("anim:" + bound_->path + ":" + clip.name + ":" + track.path + ":graphic", "anim",
                       gameObject().name + ": state '" + clip.name + "' of " + bound_->path + " tints or swaps '" +
                           target->name + "', which has no sprite or image");
      out[t].graphic = g;
    }
  }
}

// --- the frame step ---------------------------------------------------------------------------

void Animator::advance(float frameSeconds) {
  bindController();
  if (!bound_) return;
  // Negative speeds count as zero, so time never runs backwards. A 0.02 s frame at speed 1.5 gives
  // 0.03 s.
  const double seconds = std::max(0.0, static_cast<double>(frameSeconds) * std::max(0.0f, speed));
  const uint64_t epoch = epoch_;
  // Records whether the animator was active when the step began, so that only being switched off
  // during the step stops it, not having been inactive from the start.
  running_ = isActiveAndEnabled();
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (advanceLayer(i, seconds) == Flow::Stopped || epoch_ != epoch) break;
    if (running_ && !isActiveAndEnabled()) break;  // a track switched off its own object
  }
  running_ = false;
}

// Each pass plays one state; a hand-over or a restart by a handler takes another pass within the
// same frame.
Animator::Flow Animator::advanceLayer(size_t layer, double seconds) {
  const uint64_t epoch = epoch_;
  double remaining = seconds;
  for (int starts = 0; starts < kMaxStartsPerFrame; ++starts) {
    if (layers_[layer].state < 0) return Flow::Done;
    const AnimationClip& clip = clipOf(layer);
    LayerPlay& l = layers_[layer];
    const uint32_t generation = l.generation;
    const double from = l.time;
    // For a 1 s clip at 0.9 with speed 2 and 0.3 s remaining, wanted is 1.5 and a clip that does
    // not loop stops at 1.
    const double wanted = from + remaining * clip.speed;
    const double length = clip.length;
    const double to = clip.loop ? wanted : std::min(wanted, length);
    const TimeSpan span{from, to, l.fresh};
    // Cleared before the events go out: a handler that restarts the state sets it again, and
    // clearing it later would lose that.
    l.fresh = false;

    Flow flow = Flow::Done;
    walkTimeline(
        clip.events, length, clip.loop, span,
        [&](const AnimationEvent& e) {
          flow = sendEvent(e, layer, generation, epoch);
          // Returning false ends the walk, so the old state's later events are not sent once a
          // handler has interrupted it.
          return flow == Flow::Done;
        },
        [](int64_t) { return true; });
    if (flow == Flow::Stopped) return flow;
    if (flow == Flow::Restarted) {  // a handler played a state on this layer: it starts now
      // The new state is posed at its own start time, without spending the rest of the frame on
      // it.
      remaining = 0;
      continue;
    }

    LayerPlay& now = layers_[layer];
    now.time = to;
    if (!clip.loop && to >= length && !now.finished) {
      if (clip.nextIndex >= 0) {
        // The end pose is written first, because the next state may not animate the same
        // properties and would leave them short of their final values.
        applyPose(layer, length);
        // The overshoot is turned back into seconds before clip speed: (1.5 - 1) / 2 leaves 0.25 s
        // for the next state, which applies its own speed.
        remaining = clip.speed > 0 ? std::max(0.0, (wanted - length) / clip.speed) : 0.0;
        startState(layer, clip.nextIndex, 0);
        continue;
      }
      now.finished = true;
    }
    // Only the sampling time is wrapped: 2.5 s in a 1 s loop is posed at 0.5.
    applyPose(layer, clip.loop ? std::fmod(to, length) : to);
    return Flow::Done;
  }
  log::errorOnce("anim:handover:" + bound_->path, "anim",
                 gameObject().name + ": the states of " + bound_->path + " hand over more than " +
                     std::to_string(kMaxStartsPerFrame) + " times in one frame (a cycle of empty states?)");
  return Flow::Done;
}

Animator::Flow Animator::sendEvent(const AnimationEvent& e, size_t layer, uint32_t generation, uint64_t epoch) {
  GameObject& object = gameObject();
  if (EventLog* log = EventLog::of(world()); log && log->listening())
    log->emit("message", {{"object", object.name}, {"name", e.function}, {"text", e.text}});
  if (object.sendMessage(e.function, e.text) == 0)
    log::errorOnce("anim:message:" + bound_->path + ":" + e.function, "anim",
                   object.name + ": no component handles the message '" + e.function + "' sent by " + bound_->path);
  // The epoch must be compared first: after a controller swap, layers_ may no longer have this
  // index.
  if (epoch_ != epoch || (running_ && !isActiveAndEnabled())) return Flow::Stopped;
  return layers_[layer].generation == generation ? Flow::Done : Flow::Restarted;
}

void Animator::applyPose(size_t layer, double time) {
  const AnimationClip& clip = clipOf(layer);
  const std::vector<Binding>& bindings = layers_[layer].bindings;
  const float t = static_cast<float>(time);
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const AnimationTrack& track = clip.tracks[i];
    // Empty when the target was not found by bind or has been destroyed since.
    GameObject* o = bindings[i].object.get();
    if (!o) continue;
    Transform& tr = o->transform;
    const std::vector<Keyframe>& keys = track.keys;
    if (isSteppedProperty(track.property)) {
      const Keyframe* k = keyAt(keys, t);
      // When keyAt finds no key the first one applies, so a stepped track needs at least one key.
      if (!k) k = &keys.front();
      if (track.property == AnimProperty::Active) {
        o->setActive(k->value[0] != 0);
        continue;
      }
      Graphic* g = bindings[i].graphic.get();
      if (!g) continue;
      if (track.property == AnimProperty::Sprite) {
        // Poses are written every frame, so setSprite is called only on a real change.
        if (g->sprite() != k->text) g->setSprite(k->text);
      } else {
        g->sortingOrder = static_cast<int>(k->value[0]);
      }
      continue;
    }
    switch (track.property) {
      case AnimProperty::Position: {
        const auto v = sampleKeys(keys, t, 2);
        tr.localPosition.x = v[0];
        tr.localPosition.y = v[1];
        break;
      }
      case AnimProperty::PositionX: tr.localPosition.x = sampleKeys(keys, t, 1)[0]; break;
      case AnimProperty::PositionY: tr.localPosition.y = sampleKeys(keys, t, 1)[0]; break;
      case AnimProperty::Rotation: tr.localRotation = sampleKeys(keys, t, 1)[0]; break;
      case AnimProperty::Scale: {
        const auto v = sampleKeys(keys, t, 2);
        tr.localScale.x = v[0];
        tr.localScale.y = v[1];
        break;
      }
      case AnimProperty::ScaleX: tr.localScale.x = sampleKeys(keys, t, 1)[0]; break;
      case AnimProperty::ScaleY: tr.localScale.y = sampleKeys(keys, t, 1)[0]; break;
      case AnimProperty::Color:
        if (Graphic* g = bindings[i].graphic.get()) {
          const auto v = sampleKeys(keys, t, 4);
          g->color = {v[0], v[1], v[2], v[3]};
        }
        break;
      case AnimProperty::Alpha:
        // Changes the alpha alone, so the colour set by other code or another track stays.
        if (Graphic* g = bindings[i].graphic.get()) g->color.a = sampleKeys(keys, t, 1)[0];
        break;
      default: break;
    }
  }
}

// --- engine hooks -----------------------------------------------------------------------------

void Animator::onEnable() {
  bindController();
  if (bound_) startDefaults();
}

void Animator::describe(ClassBuilder<Animator>& c) {
  // This binds the member itself and does not pass through setController; bindController picks the
  // value up later.
  c.field("controller", &Animator::controller_)
      .field("speed", &Animator::speed)
      // For buttons and scripts: the named state from its start, on the first layer that has it.
      .handler("playState", [](Animator& a, const std::string& state) { a.play(state); })
      .handler("setSpeed", [](Animator& a, const std::string& text) {
        float value = 0;
        parseFloatText(text, value);
        // Stored as given; advance treats a negative speed as a standstill.
        a.speed = value;
      });
}

}  // namespace engine
