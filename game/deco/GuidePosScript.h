#pragma once
// One touch position of a decoration stage. While the stage is open (`bTouch`) it shows a guide
// effect when the decoration controller pulses the guides, and reacts to a touch on its own
// collider: the effect goes, its children hide, the stage's open count drops, a sound plays by
// stage kind ("snd08" reshaping, "snd03" decoration, "snd16" topping), and either the position's
// animation plays on `mainGameObject` or, in the finish stage, the template root plays "Finish"
// and the candy is handed to the customer (MainGameScript.giveToGuest on "MainGameManager").
//
// A touch counts when a 2D collider under the primary touch (through the main camera) belongs
// to this very object: the object itself, not one of the same name, and no other open position
// under the touch has its middle nearer (touch areas of close positions overlap). It is handled
// every time, also on a position touched before.
//
// The position's animation is the state named after the position object, on layer L - 1 of
// `mainGameObject`'s Animator, L the last character of the name as a digit: "Cherry2" plays
// "Cherry2" on layer 1, a final "0" on the first layer that has the state; a name that does not
// end in a digit plays nothing. Positions of one stage should end in different digits, or one
// interrupts the other's animation before it reports "guideend".
//
// Effects, created from `guidePrefab` at the position (a scene-level object, not a child):
//   kind 0  reused: hidden after EndTime seconds (-1: until touched), shown again at the next
//           start
//   kind 1  looping, never timed out; a start while one shows replaces it, so a position never
//           shows more than one effect
// The effect of a position goes with it when the position is destroyed.
//
// Template data: the object's name (ending in a digit) and a 2D collider on the object itself;
// GuideKind, GuideNum, EndTime, guidePrefab, DecoObject, mainGameObject. Positions start
// closed: inactive, bTouch false.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"
#include "engine/data/TemplateRef.h"

namespace game {

class GuidePosScript : public engine::Component {
 public:
  // --- scene data ----------------------------------------------------------------------------
  int GuideKind = 0;  // 0 keyframe effect, reused and timed; 1 looping skeletal effect
  int GuideNum = 0;   // effect variant within the kind (GuideEffectScript)
  bool bTouch = false;    // open: accepts touches and runs its timer
  bool bGuiding = false;  // the guide effect shows
  float StartTime = 0;    // seconds the present effect has shown
  float EndTime = 2.0f;   // showing time of a kind-0 effect; -1 no limit
  bool GuideTouchClick = false;  // touched; its guide never starts again
  engine::TemplateRef guidePrefab;               // the effect (GuideEffectScript)
  engine::Handle<engine::GameObject> DecoObject;      // the template root (DecoScript)
  engine::Handle<engine::GameObject> mainGameObject;  // its Animator holds the positions' states
  engine::Handle<engine::GameObject> guideObject;     // the effect shown for this position

  // --- hooks ---------------------------------------------------------------------------------
  // Touches, then the effect's timer.
  void update() override;
  // Removes the effect with its position.
  void onDestroy() override;

  // --- messages ------------------------------------------------------------------------------
  // Shows the guide effect (nothing once touched).
  void startGuide();
  // Removes the guide effect (one without GuideEffectScript is left alone).
  void stopGuide();
  void setTouch(bool val) { bTouch = val; }

  // --- operations ----------------------------------------------------------------------------
  bool isGuiding() const { return bGuiding; }

  // The Animator layer of a position of that name: the last character as a digit, minus 1;
  // false when the name does not end in a digit.
  static bool layerOf(const std::string& name, int& layer);

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<GuidePosScript>& c);

 private:
  // --- operations ----------------------------------------------------------------------------
  bool touchedThisFrame() const;
  void onTouched();
};

}  // namespace game
