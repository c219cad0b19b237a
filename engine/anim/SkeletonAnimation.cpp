/*
 * Builds a tree of child objects for a skeleton's bones and slots, then moves and redraws it from
 * the animations on numbered tracks. Public operations that need the objects call build() first,
 * which does nothing while the skeleton is unchanged. advance() walks each track over the frame's
 * time, calling back for events and loop ends, and then pose() computes the bones and drawSlots()
 * hands the pictures to the Graphics. Callbacks may change tracks, the skeleton or the active
 * state in mid-walk, so epoch_, each track's generation and running_ exist to notice that and stop
 * or start over.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ContentError.h"
#include "engine/data/LoadFromContent.h"
#include "engine/render/Graphic.h"

namespace engine {

namespace {
// As for the Animator: callbacks that keep restarting a track within one frame are cut short.
constexpr int kMaxStartsPerFrame = 64;
// Functions that return a const std::string& need an object that outlives the call; this one
// serves them all for "nothing".
const std::string kNone;
}  // namespace

// --- skeleton ---------------------------------------------------------------------------------

bool SkeletonAnimation::setSkeleton(const std::string& path) {
  // A failed load returns before anything is touched, so the figure keeps its present skeleton,
  // skin and tracks.
  auto data = loadFromContent<SkeletonData>(gameObject(), "skeleton", path);
  if (!data) return false;
  setSkeleton(std::move(data));
  return true;
}

// The path is copied before the pointer is moved from. The scene-set skin and animation are
// cleared before build(), which would otherwise look up the previous skeleton's names in the new
// one.
void SkeletonAnimation::setSkeleton(std::shared_ptr<const SkeletonData> skeleton) {
  skeleton_.path = skeleton ? skeleton->path : std::string();
  skeleton_.data = std::move(skeleton);
  startSkin_.value.clear();
  startAnimation_.value.clear();
  build();
  pose();
}

// Makes the bone and slot objects for the present skeleton (once per skeleton), and applies the
// scene-set skin and animation.
void SkeletonAnimation::build() {
  const SkeletonData* d = skeleton_.data.get();
  if (built_ == d) return;
  destroyObjects(true);
  // Set before the calls at the end of this method: setSlotsToSetupPose(), setSkin() and
  // setAnimation() each call build() themselves, and this makes those inner calls return at once.
  built_ = d;
  // Tells an advance() in progress, through afterCallback(), that its tracks and clips are no
  // longer the ones it began with.
  ++epoch_;
  // Tracks and skin_ point into the skeleton's data, so neither may be carried over to another
  // one.
  tracks_.clear();
  skin_ = nullptr;
  skinName_.clear();
  if (!d) return;

  bones_.resize(d->bones.size());
  for (size_t i = 0; i < d->bones.size(); ++i) {
    const SkeletonBone& b = d->bones[i];
    // Parents come before their children in the bone list, so the parent's object has already been
    // made. A root bone hangs from the figure's own object.
    GameObject* parent = b.parent < 0 ? &gameObject() : bones_[static_cast<size_t>(b.parent)].object.get();
    bones_[i].object = world().createObject(b.name, parent);
  }
  // Made by name so that this module needs none of the render module's concrete classes.
  const ClassInfo* sprite = ClassRegistry::instance().find("SpriteRenderer");
  if (!sprite || !sprite->create)
    log::errorOnce("anim:no-sprite-renderer", "anim",
                   "no \"SpriteRenderer\" class is registered: skeletons move but draw nothing");
  slots_.resize(d->slots.size());
  for (size_t i = 0; i < d->slots.size(); ++i) {
    GameObject* bone = bones_[static_cast<size_t>(d->slots[i].bone)].object.get();
    GameObject* o = world().createObject(d->slots[i].name, bone);
    slots_[i].object = o;
    if (sprite && sprite->create) {
      Graphic* g = dynamic_cast<Graphic*>(o->attach(sprite->create()));
      if (!g) log::errorOnce("anim:sprite-not-graphic", "anim", "the \"SpriteRenderer\" class is not a Graphic");
      slots_[i].graphic = g;
    }
  }
  // The slots need their attachment names before a skin is set, since the first setSkin() looks up
  // exactly those names. The animation comes last and starts on track 0.
  setSlotsToSetupPose();
  if (!startSkin_.value.empty()) setSkin(startSkin_.value);
  if (!startAnimation_.value.empty()) setAnimation(0, startAnimation_.value, loop);
}

void SkeletonAnimation::destroyObjects(bool hideNow) {
  for (size_t i = 0; i < bones_.size() && built_; ++i) {
    // Only root bones are destroyed here; the nested bones and the slot objects are left to go
    // with their parents.
    if (built_->bones[i].parent >= 0) continue;
    if (GameObject* o = bones_[i].object.get()) {
      // Hidden at once: destruction waits for the end of the frame, and the new figure draws now.
      if (hideNow) o->setActive(false);
      world().destroy(o);
    }
  }
  bones_.clear();
  slots_.clear();
}

// --- skins ------------------------------------------------------------------------------------

bool SkeletonAnimation::setSkin(const std::string& name) {
  build();
  const SkeletonSkin* next = built_ ? built_->skin(name) : nullptr;
  if (!next) {
    log::warning("anim", gameObject().name + ": no skin '" + name + "' in " +
                             (built_ ? built_->path : std::string("(no skeleton)")));
    return false;
  }
  const SkeletonSkin* old = skin_;
  skin_ = next;
  skinName_ = name;
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    const int slot = static_cast<int>(i);
    if (!old) {
      // The first skin: what the slots name is looked up anew (at setup: the setup attachments).
      s.attachment = built_->attachment(skin_, slot, s.attachmentName);
    } else if (s.attachment) {
      // Shown ones follow the skin where it has them; the others stay as leftovers.
      if (const SkeletonAttachment* a = skin_->find(slot, s.attachmentName)) s.attachment = a;
    }
  }
  drawSlots();
  return true;
}

void SkeletonAnimation::setSlotsToSetupPose() {
  build();
  if (!built_) return;
  for (size_t i = 0; i < slots_.size(); ++i) {
    setAttachment(i, built_->slots[i].attachment);
    slots_[i].color = built_->slots[i].color;
  }
  drawSlots();
}

// Needs built_ to be set; both callers check it. The name is kept even if nothing is found for it,
// so that the first setSkin() can still resolve it. Changes no object by itself: drawSlots() must
// follow.
void SkeletonAnimation::setAttachment(size_t slot, const std::string& name) {
  Slot& s = slots_[slot];
  if (s.attachmentName != name) s.attachmentName = name;
  s.attachment = built_->attachment(skin_, static_cast<int>(slot), name);
}

// --- tracks -----------------------------------------------------------------------------------

SkeletonAnimation::Track* SkeletonAnimation::findTrack(int index) {
  for (Track& t : tracks_)
    if (t.index == index) return &t;
  return nullptr;
}

const SkeletonAnimation::Track* SkeletonAnimation::findTrack(int index) const {
  for (const Track& t : tracks_)
    if (t.index == index) return &t;
  return nullptr;
}

// Replaces whatever the track plays, and setting the same animation again restarts it. On failure
// the track plays on as before.
bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loops) {
  build();
  const SkeletonClip* clip = built_ ? built_->animation(name) : nullptr;
  if (!clip || track < 0) {
    log::warning("anim", gameObject().name + ": no animation '" + name + "' in " +
                             (built_ ? built_->path : std::string("(no skeleton)")) +
                             (track < 0 ? " (or a negative track)" : ""));
    return false;
  }
  Track* t = findTrack(track);
  if (!t) {
    // Inserting before the first higher index keeps tracks_ sorted, which is what lets higher
    // tracks win in pose(). The insertion can move the other tracks in memory, so no Track pointer
    // may be held across a callback.
    auto at = std::find_if(tracks_.begin(), tracks_.end(), [track](const Track& x) { return x.index > track; });
    t = &*tracks_.insert(at, Track{.index = track});
  }
  t->clip = clip;
  t->loop = loops;
  t->time = 0;
  t->fresh = true;
  // A fresh number on every start lets afterCallback() notice a restart even when the animation's
  // name is the same.
  t->generation = nextGeneration_++;
  if (EventLog* log = EventLog::of(world()); log && log->listening())
    log->emit("skeleton", {{"object", gameObject().name}, {"animation", name}, {"track", track}, {"loop", loops}});
  return true;
}

// The bones the track moved return to their setup pose at the next pose(), but slot attachments
// and colours stay as its keys left them.
void SkeletonAnimation::clearTrack(int track) {
  std::erase_if(tracks_, [track](const Track& t) { return t.index == track; });
}

void SkeletonAnimation::clearTracks() { tracks_.clear(); }

const std::string& SkeletonAnimation::currentAnimation(int track) const {
  const Track* t = findTrack(track);
  // Needs no null check on the clip: setAnimation() is the only place that adds a track, and it
  // sets the clip at once.
  return t ? t->clip->name : kNone;
}

float SkeletonAnimation::trackTime(int track) const {
  const Track* t = findTrack(track);
  // Not wrapped for loops: a 2-second loop that has run for 5 seconds reports 5.
  return t ? static_cast<float>(t->time) : 0.0f;
}

// --- the frame step ---------------------------------------------------------------------------

void SkeletonAnimation::refresh() {
  build();
  pose();
}

void SkeletonAnimation::advance(float frameSeconds) {
  build();
  if (!built_) return;
  // Neither factor can run time backwards: a negative one counts as 0. Even a step of 0 seconds
  // walks the tracks, so a newly started animation still sends its events at time 0.
  const double seconds = std::max(0.0, static_cast<double>(frameSeconds) * std::max(0.0f, timeScale));
  const uint64_t epoch = epoch_;
  running_ = isActiveAndEnabled();
  // The indices are copied because callbacks may add or remove tracks. A track number added on the
  // way waits for the next frame, and a removed one is passed over by advanceTrack().
  std::vector<int> indices;
  indices.reserve(tracks_.size());
  for (const Track& t : tracks_) indices.push_back(t.index);
  bool stopped = false;
  for (int index : indices) {
    if (advanceTrack(index, seconds) == Flow::Stopped || epoch_ != epoch) {
      stopped = true;
      break;
    }
  }
  running_ = false;
  // After a stop the pose is skipped: either setSkeleton() has already posed the new figure, or a
  // callback has switched this one off.
  if (!stopped) pose();
}

// Moves one track on by `seconds`, starting over whenever a callback sets another animation on it.
// For a 1-second clip at 0.75 and a step of 0.5, `to` is 1 and onComplete is called; if that sets
// a new animation, it begins at 0 and the unused 0.25 seconds are dropped.
SkeletonAnimation::Flow SkeletonAnimation::advanceTrack(int index, double seconds) {
  const uint64_t epoch = epoch_;
  double remaining = seconds;
  for (int starts = 0; starts < kMaxStartsPerFrame; ++starts) {
    Track* t = findTrack(index);
    if (!t) return Flow::Done;
    const SkeletonClip* clip = t->clip;
    const uint64_t generation = t->generation;
    const double duration = clip->duration;
    // A looping time grows without wrapping, so walkTimeline() can count the loops: from 1.5 to
    // 6.5 on a 2-second clip it ends loops at 2, 4 and 6. A finished non-looping track gives the
    // empty span (duration, duration], so its end is reported once.
    const double to = t->loop ? t->time + remaining : std::min(t->time + remaining, duration);
    const TimeSpan span{t->time, to, t->fresh};
    // Cleared before the callbacks run, because a setAnimation() from one of them sets it again
    // and may move the track `t` points to.
    t->fresh = false;

    // Callbacks get copies: one may replace the skeleton that holds the names.
    Flow flow = Flow::Done;
    walkTimeline(
        clip->events, duration, t->loop, span,
        [&](const SkeletonEvent& e) {
          if (onEvent) {
            // Calling a copy lets the callback assign onEvent itself without destroying the
            // function being run.
            auto callback = onEvent;
            const std::string name = e.name, text = e.text;
            callback(index, name, text);
            flow = afterCallback(index, generation, epoch);
          }
          return flow == Flow::Done;
        },
        [&](int64_t) {
          if (onComplete) {
            auto callback = onComplete;
            const std::string name = clip->name;
            callback(index, name);
            flow = afterCallback(index, generation, epoch);
          }
          return flow == Flow::Done;
        });
    if (flow == Flow::Stopped) return flow;
    if (flow == Flow::Restarted) {
      // The new animation runs with no time left, which still sends its events at time 0 within
      // this frame.
      remaining = 0;
      continue;
    }
    // Looked up again since callbacks may have moved the tracks. It is always found here:
    // Flow::Done means that the last callback, if there was one, left this track in place.
    findTrack(index)->time = to;
    return Flow::Done;
  }
  log::errorOnce("anim:skeleton-restarts:" + built_->path, "anim",
                 gameObject().name + ": the tracks of " + built_->path + " restart more than " +
                     std::to_string(kMaxStartsPerFrame) + " times in one frame");
  return Flow::Done;
}

// The epoch is compared first, since after a skeleton change the tracks belong to another figure.
// Being inactive stops the walk only if the figure was on when advance() began. A cleared track
// also counts as Restarted; advanceTrack() then finds no track and ends.
SkeletonAnimation::Flow SkeletonAnimation::afterCallback(int index, uint64_t generation, uint64_t epoch) const {
  if (epoch_ != epoch || (running_ && !isActiveAndEnabled())) return Flow::Stopped;
  const Track* t = findTrack(index);
  return t && t->generation == generation ? Flow::Done : Flow::Restarted;
}

// Bones from their setup pose through every track; slot keys; then onto the objects.
void SkeletonAnimation::pose() {
  const SkeletonData* d = built_;
  if (!d) return;
  // Starting from the setup pose each time keeps offsets from piling up from frame to frame. Slots
  // are not reset here, so they keep their last attachment and colour.
  for (size_t i = 0; i < d->bones.size(); ++i) {
    const SkeletonBone& b = d->bones[i];
    Bone& p = bones_[i];
    p.x = b.x;
    p.y = b.y;
    p.rotation = b.rotation;
    p.scaleX = b.scaleX;
    p.scaleY = b.scaleY;
  }
  for (const Track& track : tracks_) {
    const SkeletonClip& clip = *track.clip;
    // Wrapped in double before narrowing to float, so a long-running loop keeps its precision. A
    // looping track at exactly its duration shows the start, a non-looping one its last pose.
    const double at = track.loop ? std::fmod(track.time, static_cast<double>(clip.duration))
                                 : std::min(track.time, static_cast<double>(clip.duration));
    const float t = static_cast<float>(at);
    for (const SkeletonBoneTimeline& tl : clip.bones) {
      const SkeletonBone& setup = d->bones[static_cast<size_t>(tl.bone)];
      Bone& p = bones_[static_cast<size_t>(tl.bone)];
      // Added to the setup value and not to the result of earlier tracks: with a setup of 10, a
      // key of 3 on track 0 and 5 on track 1, the bone ends at 15, not 18.
      if (!tl.rotate.empty()) p.rotation = setup.rotation + sampleKeys(tl.rotate, t, 1)[0];
      if (!tl.translate.empty()) {
        const auto v = sampleKeys(tl.translate, t, 2);
        p.x = setup.x + v[0];
        p.y = setup.y + v[1];
      }
      if (!tl.scale.empty()) {
        const auto v = sampleKeys(tl.scale, t, 2);
        p.scaleX = setup.scaleX * v[0];
        p.scaleY = setup.scaleY * v[1];
      }
    }
    for (const SkeletonSlotTimeline& tl : clip.slots) {
      const size_t slot = static_cast<size_t>(tl.slot);
      // Before the first key there is nothing to apply and the slot keeps what it shows. A null
      // key clears it.
      if (const Keyframe* k = keyAt(tl.attachment, t)) setAttachment(slot, k->none ? kNone : k->text);
      if (!tl.color.empty()) {
        const auto v = sampleKeys(tl.color, t, 4);
        slots_[slot].color = {v[0], v[1], v[2], v[3]};
      }
    }
  }
  for (size_t i = 0; i < bones_.size(); ++i) {
    GameObject* o = bones_[i].object.get();
    // A bone's object may have been destroyed from outside; its handle is then empty and the rest
    // of the figure still moves.
    if (!o) continue;
    const Bone& p = bones_[i];
    o->transform.localPosition.x = p.x;
    o->transform.localPosition.y = p.y;
    o->transform.localRotation = p.rotation;
    o->transform.localScale.x = p.scaleX;
    o->transform.localScale.y = p.scaleY;
  }
  drawSlots();
}

// Copies slot state to the objects without touching bones or tracks, so setSkin() and
// setSlotsToSetupPose() can show their result at once.
void SkeletonAnimation::drawSlots() {
  if (!built_) return;
  for (size_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    const SkeletonAttachment* a = s.attachment;
    if (GameObject* o = s.object.get()) {
      // An empty slot goes back to a neutral placement, so nothing of the last attachment's offset
      // remains.
      o->transform.localPosition.x = a ? a->x : 0;
      o->transform.localPosition.y = a ? a->y : 0;
      o->transform.localRotation = a ? a->rotation : 0;
      o->transform.localScale.x = a ? a->scale : 1;
      o->transform.localScale.y = a ? a->scale : 1;
    }
    if (Graphic* g = s.graphic.get()) {
      const std::string& sprite = a ? a->sprite : kNone;
      // The picture is set only when it differs, while colour and order are written on every call.
      // A colour set directly on a slot's Graphic is therefore overwritten at the next draw.
      if (g->sprite() != sprite) g->setSprite(sprite);
      g->color = s.color;
      g->sortingOrder = sortingOrder + built_->slots[i].sortingOffset;
    }
  }
}

// --- queries ----------------------------------------------------------------------------------

GameObject* SkeletonAnimation::boneObject(const std::string& bone) const {
  // The queries don't build anything: before the first build, as for an unknown name, they give
  // null or an empty name.
  const int i = built_ ? built_->boneIndex(bone) : -1;
  return i < 0 ? nullptr : bones_[static_cast<size_t>(i)].object.get();
}

GameObject* SkeletonAnimation::slotObject(const std::string& slot) const {
  const int i = built_ ? built_->slotIndex(slot) : -1;
  return i < 0 ? nullptr : slots_[static_cast<size_t>(i)].object.get();
}

Graphic* SkeletonAnimation::slotGraphic(const std::string& slot) const {
  const int i = built_ ? built_->slotIndex(slot) : -1;
  return i < 0 ? nullptr : slots_[static_cast<size_t>(i)].graphic.get();
}

const std::string& SkeletonAnimation::slotAttachment(const std::string& slot) const {
  const int i = built_ ? built_->slotIndex(slot) : -1;
  // This is the name last asked for, even if the present skin has no attachment under it.
  return i < 0 ? kNone : slots_[static_cast<size_t>(i)].attachmentName;
}

// --- engine hooks -----------------------------------------------------------------------------

void SkeletonAnimation::awake() {
  // Makes the figure stand in its starting pose before the first advance().
  build();
  pose();
}

// Nothing takes the figure's place this time, so its objects needn't be hidden ahead of their
// destruction.
void SkeletonAnimation::onDestroy() { destroyObjects(false); }

void SkeletonAnimation::describe(ClassBuilder<SkeletonAnimation>& c) {
  // The message handlers drop the returned bool, so a wrong name sent by message shows up only as
  // a logged warning.
  c.field("skeleton", &SkeletonAnimation::skeleton_)
      .field("skin", &SkeletonAnimation::startSkin_)
      .field("animation", &SkeletonAnimation::startAnimation_)
      .field("loop", &SkeletonAnimation::loop)
      .field("sortingOrder", &SkeletonAnimation::sortingOrder)
      .field("timeScale", &SkeletonAnimation::timeScale)
      .handler("setSkin", [](SkeletonAnimation& s, const std::string& name) { s.setSkin(name); })
      .handler("setAnimation",
               [](SkeletonAnimation& s, const std::string& name) { s.setAnimation(0, name, s.loop); });
}

}  // namespace engine
