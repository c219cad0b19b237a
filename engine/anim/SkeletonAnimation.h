#pragma once
// A small skeletal figure: bones that carry pictures (slots), skins that choose the pictures, and
// animations by name on numbered tracks.
//
// Scene fields: skeleton (content path), skin, animation (started on track 0), loop (for that
// animation, default true), sortingOrder (base of the slots' drawing order), timeScale.
//   { "type": "SkeletonAnimation", "skeleton": "skeletons/Customer", "skin": "character03",
//     "animation": "idle", "loop": true, "sortingOrder": 40 }
// Messages: setSkin (a skin name), setAnimation (an animation name, on track 0 with `loop`).
//
// Skeleton file, content/skeletons/Customer.json (comments allowed):
//   {
//     "bones": [ { "name": "root" },
//                { "name": "body", "parent": "root", "y": 0.9 },
//                { "name": "head", "parent": "body", "x": 0, "y": 1.4, "rotation": 0,
//                  "scaleX": 1, "scaleY": 1 } ],
//     "slots": [ { "name": "body", "bone": "body", "attachment": "body" },
//                { "name": "head", "bone": "head", "attachment": "head" },
//                { "name": "face", "bone": "head", "attachment": "face_happy", "order": 5,
//                  "color": "#FFFFFF" } ],
//     "skins": {
//       "character01": {
//         "body": { "body": { "sprite": "Characters/character01/body" } },
//         "head": { "head": { "sprite": "Characters/character01/head", "y": 0.2 } },
//         "face": { "face_happy": { "sprite": "Characters/character01/face_happy" },
//                   "face_sad": { "sprite": "Characters/character01/face_sad", "rotation": 0,
//                                 "scale": 1 } } } },
//     "animations": {
//       "idle": { "duration": 2.0,
//                 "bones": { "body": { "scale": [[0, [1, 1], "inOut"], [1, [1.03, 0.97], "inOut"],
//                                                [2, [1, 1]]] },
//                            "head": { "rotate": [[0, 0, "inOut"], [1, 3, "inOut"], [2, 0]],
//                                      "translate": [[0, [0, 0]], [1, [0, 0.05]]] } },
//                 "slots": { "face": { "attachment": [[0, "face_happy"], [1.5, null]],
//                                      "color": [[0, "#FFFFFF"], [2, [1, 1, 1, 0.5]]] } },
//                 "events": [ { "time": 1.0, "name": "step", "text": "" } ] } } }
//
// - bones: parents before children; x, y (world units), rotation (degrees) and scaleX/scaleY are
//   the setup pose relative to the parent bone (a root bone: to the figure's object).
// - slots: in draw order; "attachment" is the setup attachment's name (none when absent),
//   "order" is added to the figure's sortingOrder (default: the slot's index), "color" its tint.
// - skins: skin name → slot name → attachment name → { sprite, x, y, rotation, scale } placed
//   relative to the slot's bone. A skin named "default" backs up every other skin.
// - animations: "duration" (seconds, above 0); bone timelines rotate (degrees added to the setup
//   rotation), translate ([x, y] added to the setup position) and scale ([x, y] multiplying the
//   setup scale); slot timelines attachment (stepped names, null for none) and color. Keys are
//   [time, value] or [time, value, "ease"] (linear by default; the ease shapes the segment to the
//   next key); events have a time, a name and a text.
//
// How it behaves:
// - The figure builds one child object per bone (named after it, nested like the bones) and one
//   object per slot below its bone, holding a "SpriteRenderer" made through the class registry
//   and driven as a Graphic: picture, tint, sortingOrder + the slot's order. Without a registered
//   "SpriteRenderer" the bones still move and nothing is drawn.
// - Every frame each bone starts from its setup pose and each track, in increasing number,
//   applies its animation (a later track wins what both key). Attachments and colours are slot
//   state: they change only by a key, a skin change or setSlotsToSetupPose.
// - It runs on scaled game time × timeScale (still at time scale 0), advanced with the Animators.
// - onComplete(track, animation) is called when a non-looping animation reaches its end (once;
//   it then holds its last pose and stays the track's animation) and each time a looping one
//   completes a loop — several times in one long frame. onEvent(track, name, text) is called for
//   every animation event crossed, in time order, as for the Animator. A callback may set another
//   animation on the track: it starts at once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"

namespace engine {

class Graphic;

class SkeletonAnimation final : public Component {
 public:
  // --- scene data ----------------------------------------------------------------------------
  bool loop = true;       // whether the scene-set animation loops
  int sortingOrder = 0;   // base of the slots' drawing order
  float timeScale = 1;    // multiplies the frame's game time; 0 freezes (negative counts as 0)

  // --- run-time state ------------------------------------------------------------------------
  // Called each time a non-looping animation ends and each time a looping one completes a loop.
  std::function<void(int track, const std::string& animation)> onComplete;
  // Called for every animation event crossed.
  std::function<void(int track, const std::string& event, const std::string& text)> onEvent;

  // --- hooks ---------------------------------------------------------------------------------
  void awake() override;
  void onDestroy() override;

  // --- operations ----------------------------------------------------------------------------
  // -- skeleton
  // Loads content/<path>.json from the running game's library; a fault is logged (false).
  bool setSkeleton(const std::string& path);
  // Replaces the skeleton (rebuilding the bone and slot objects); tracks are cleared and the
  // figure shows its setup pose without a skin.
  void setSkeleton(std::shared_ptr<const SkeletonData> skeleton);
  const SkeletonData* skeleton() const { return skeleton_.data.get(); }

  // -- skins
  // Switches to the named skin; false (and no change) for a skin the skeleton does not have.
  // Shown attachments of the old skin are swapped for the new skin's attachments of the same
  // name; those the new skin lacks stay (call setSlotsToSetupPose to clear them). The first skin
  // of a figure shows its setup attachments.
  bool setSkin(const std::string& name);
  // "" before any skin is set.
  const std::string& skinName() const { return skinName_; }
  // Every slot back to its setup attachment in the present skin (or "default") and its setup
  // colour; shown at once.
  void setSlotsToSetupPose();

  // -- tracks
  // Plays the named animation on `track` (0 and up) from its start; false for an unknown name.
  bool setAnimation(int track, const std::string& name, bool loop);
  void clearTrack(int track);
  void clearTracks();
  // The track's animation; "" when it has none.
  const std::string& currentAnimation(int track = 0) const;
  // Seconds since the track's animation started (held at the duration once a non-looping one
  // ended; growing on while looping). 0 for an empty track.
  float trackTime(int track = 0) const;

  // -- posing
  // Applies the tracks at their present time to the bones and slots now, without advancing (for
  // a skin change that must show in this frame).
  void refresh();
  // Advances every track by `frameSeconds` × timeScale, calls onEvent/onComplete on the way and
  // poses the figure.
  void advance(float frameSeconds);

  // The object made for a bone or a slot, and a slot's Graphic and attachment name.
  GameObject* boneObject(const std::string& bone) const;
  GameObject* slotObject(const std::string& slot) const;
  Graphic* slotGraphic(const std::string& slot) const;
  const std::string& slotAttachment(const std::string& slot) const;

  // --- describe ------------------------------------------------------------------------------
  static void describe(ClassBuilder<SkeletonAnimation>& c);

 private:
  struct Bone {
    Handle<GameObject> object;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // this frame's pose
  };
  struct Slot {
    Handle<GameObject> object;
    Handle<Graphic> graphic;
    std::string attachmentName;
    const SkeletonAttachment* attachment = nullptr;
    Color color = Color::white();
  };
  struct Track {
    int index = 0;
    const SkeletonClip* clip = nullptr;
    bool loop = false;
    double time = 0;
    bool fresh = true;        // the next frame includes time 0 (start events)
    uint64_t generation = 0;  // unique per setAnimation, so that a callback's change is noticed
  };
  enum class Flow { Done, Restarted, Stopped };

  // --- scene data ----------------------------------------------------------------------------
  SkeletonRef skeleton_{{}, {}, &startSkin_, &startAnimation_};
  SkeletonPartName startSkin_{SkeletonPartName::Kind::Skin, {}, &skeleton_};
  SkeletonPartName startAnimation_{SkeletonPartName::Kind::Animation, {}, &skeleton_};

  // --- run-time state ------------------------------------------------------------------------
  const SkeletonData* built_ = nullptr;  // the skeleton the objects were made for
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  std::vector<Track> tracks_;  // sorted by index
  const SkeletonSkin* skin_ = nullptr;
  std::string skinName_;
  uint64_t nextGeneration_ = 1;
  uint64_t epoch_ = 0;    // counts skeleton changes
  bool running_ = false;  // within advance() of a figure that was on

  // --- operations ----------------------------------------------------------------------------
  void build();
  void destroyObjects(bool hideNow);
  Track* findTrack(int index);
  const Track* findTrack(int index) const;
  Flow advanceTrack(int index, double seconds);
  Flow afterCallback(int index, uint64_t generation, uint64_t epoch) const;
  void setAttachment(size_t slot, const std::string& name);
  void pose();
  void drawSlots();
};

}  // namespace engine
