#pragma once
// The candy on the chopsticks that the player spins. After the chopsticks have moved into the
// machine, a horizontal drag across the middle of the screen makes the candy grow: every
// 1000 design pixels of horizontal travel (strictly more) show the next of eleven layer images,
// the chopsticks rock ±5 degrees meanwhile, and the next counted frame after the eleventh step
// ends the spin (`MainGameScript::makeEnd`). With the player's "easier spin" setting a step takes
// 500 design pixels; with "reduce motion" the chopsticks stay upright.
//
// Distances are design pixels (the 1280 × 1920 design area, at the scale the camera and the
// interface draw it, `engine::designScale`), so the same gesture grows the candy alike on every
// screen; on the design screen, and any 1280 wide and taller, a design pixel is a screen pixel.
//
// Only a drag that went down inside the spin band counts: screen x strictly between
// (W div 2) - 350 s and (W div 2) + 350 s, W the screen width and s its design scale. Only a
// drag that the interface did not take counts, and none while the day rests (a popup, the
// photo panel): that ends the drag. While the pointer is outside
// the band, or the day is not waiting for "make", held frames are skipped without moving the
// counted position, so coming back counts the whole jump at once (at most one step a frame; the
// excess over a step is dropped).
//
// A held spin (a key held on the candy, a controller's trigger or shaken stick: the input's
// `spinStrength`) counts as a drag of kHeldSpinPixelsPerSecond design pixels a second at full
// strength, by the same steps, rocking and settings; it needs no band, as no finger is on screen.
//
// Scene data: objKind "Make"; chopsticksObject (the chopsticks that move in),
// chopsticksObject2 (the turning chopsticks, parent of the layer images "ImageSom1".."ImageSom11",
// each with a child "ImageSom" holding the bands "Image1".."Image6" and an outline
// "ImageSomLine"), and a child "ImageChopsticks2" holding the layers that `setColor` tints.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/data/ClassRegistry.h"
#include "game/core/OrderData.h"

namespace game {

class DayController;

class BSomScript : public engine::Component {
 public:
  static constexpr int kLayers = 11;
  static constexpr float kStepPixels = 1000.0f;  // horizontal design pixels per growth step
  static constexpr float kEasyStepPixels = 500.0f;  // the same with the "easier spin" setting
  static constexpr int kBandHalfWidth = 350;     // design pixels either side of the screen's middle
  static constexpr float kRockDegrees = 5.0f;
  static constexpr float kRockPixelsPerDegree = 100.0f;
  // About a brisk swipe back and forth: a step every 0.4 s, every 0.2 s with easier spin.
  static constexpr float kHeldSpinPixelsPerSecond = 2500.0f;

  // --- scene data ----------------------------------------------------------------------------
  engine::Handle<engine::GameObject> mainGameManger;  // carries the day's controller
  engine::Handle<engine::GameObject> chopsticksObject;
  engine::Handle<engine::GameObject> chopsticksObject2;
  std::string objKind;                // "Make" for the drag to count
  bool isMove = false;                // a drag that went down in the band is under way
  engine::Vec2 startPos;              // pointer at the last counted frame, design pixels
  int direct = 0;                     // 0 turning towards +5 degrees, 1 towards -5
  float degree = 0;                   // rocking angle of the turning chopsticks
  float oneDistance = 0;              // horizontal design pixels since the last step
  int idx = 0;                        // steps done, 0..11

  // --- run-time state ------------------------------------------------------------------------
  engine::Handle<DayController> mg;  // from mainGameManger when the candy first becomes active

  // --- hooks ---------------------------------------------------------------------------------
  void awake() override;
  void start() override;
  // The drag.
  void update() override;

  // --- messages ------------------------------------------------------------------------------
  // Resets the spin and plays the chopsticks' entry state `aniName` at speed 1.
  void startAni(const std::string& aniName);
  // Animation events: passes the text to the day's setAniAction; a text starting with "guide"
  // also swaps the moving chopsticks for the turning ones.
  void setAniActrion(const std::string& msg);
  // "aniend": the spin is done (makeEnd); "giveend": the candy was handed over (giveEnd).
  void endAni(const std::string& msg);
  // Freezes the candy's keyframe animation and hides the candy.
  void stopAni();

  // --- operations ----------------------------------------------------------------------------
  // Tints the bands of the eleven layers (none: bands untinted) and their outlines.
  void setColor(const std::optional<OrderData::CandyColors>& somColor, engine::Color lineColor);
  bool getisMove() const { return isMove; }

  // Whether screen x lies in the spin band of a screen `width` pixels wide at `designScale`
  // screen pixels per design pixel.
  static bool inSpinBand(float x, int width, float designScale = 1.0f);
  static std::string layerName(int n) { return "ImageSom" + std::to_string(n); }

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<BSomScript>& c);

 private:
  // --- run-time state ------------------------------------------------------------------------
  bool heldSpin_ = false;  // a held spin is under way

  // --- operations ----------------------------------------------------------------------------
  bool counting(float pointerX) const;
  void countDrag(engine::Vec2 screenPointer);
  // Design pixels of travel towards the next step, by drag or held spin.
  void countTravel(float designPixels);
  engine::GameObject* layer(int n) const;
  // Design pixels of drag per growth step, by the player's setting.
  float stepPixels() const;
};

}  // namespace game
