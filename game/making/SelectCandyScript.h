#pragma once
// The goods panel: five buttons, each showing one goods the stand makes today. A press tells the
// day which candy kind was chosen and by which button; the panel then closes with its "close"
// state, whose last event sends "aniend/close" to `endAni`. While it slides away it still covers
// the stand, but a press on it chooses nothing: the choice was made, and a tap aimed at what the
// panel is uncovering must not change it.
//
// Which goods a button shows depends only on the stage (the stage goods table below). On
// stage 0 button 0 is hidden and the four others are centred.
//
// Scene data: MainGameManager; listSelectObjects, the five button objects (interface images,
// left to right), each sending "btnSelect" with its own index 0..4; the states "open" and
// "close" on the panel.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"

namespace game {

class SelectCandyScript : public engine::Component {
 public:
  static constexpr int kButtons = 5;
  // Goods number per stage (rows) and button (columns). Goods 14 is on no stage.
  static constexpr int kStageGoods[5][kButtons] = {
      {1, 2, 3, 4, 5}, {6, 3, 4, 7, 8}, {9, 3, 4, 10, 11}, {12, 3, 4, 13, 7}, {3, 4, 15, 16, 17}};
  static constexpr float kButtonSpacing = 246;  // layout units between button centres

  // --- scene data ----------------------------------------------------------------------------
  engine::Handle<engine::GameObject> MainGameManager;
  std::vector<engine::Handle<engine::GameObject>> listSelectObjects;
  std::array<int, kButtons> listGoods{};  // goods number on each button

  // --- hooks ---------------------------------------------------------------------------------
  // Fills and lays out the buttons once, when the panel first becomes active.
  void awake() override;

  // --- messages ------------------------------------------------------------------------------
  // A button: the candy kind of its goods goes to the day's selectCandy, with the button index;
  // nothing while the panel closes.
  void btnSelect(int selnum);
  // Shows the panel and plays "open".
  void onOpen();
  // Plays "close"; the panel hides when the closing event arrives.
  void onClose();
  // Animation events: "aniend/close" hides the panel; other messages are ignored.
  void endAni(const std::string& msg);

  // --- operations ----------------------------------------------------------------------------
  void initSetting();
  bool isClosing() const { return closing_; }

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<SelectCandyScript>& c);

 private:
  // --- run-time state ------------------------------------------------------------------------
  bool closing_ = false;  // "close" was asked for and the panel has not been opened again
};

}  // namespace game
