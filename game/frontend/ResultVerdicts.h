#pragma once
// What the day's result panel says about each candy beside the guests' faces: a badge per guest
// (a tick for a candy that matched its order, a cross for one that did not), a line that counts
// the right ones in the player's language, and a small celebration (confetti and the "cheer"
// effect) when all four were right.
//
// It fills itself when the panel is switched on at the end of the day, from
// GameManager.orderD[0..3] (result 1 is right, any other value wrong).
//
// Scene data (on the panel object, beside MainResultScript):
//   { "type": "ResultVerdicts", "ImageVerdicts": ["…/Guest0/Verdict", …, "…/Guest3/Verdict"],
//     "TextScore": "…/Score", "Celebration": "…/Confetti" }
//   ImageVerdicts  four sprites; each gets kRightBadge or kWrongBadge
//   TextScore      an interface text; its words are the localised "result.score" with {0} the
//                  number of right candies
//   Celebration    inactive; switched on (its default animation plays) for a day of four right
//   Covered        objects of the stand drawn above the panel's layers (the sugar bins): hidden
//                  while the panel shows, so nothing of the day peeks round it
//   Idle           buttons of the day left above the panel's dim (the exit): the day ignores
//                  them now, so they are made not interactable and show greyed (and the focus
//                  passes them by); the camera is not among them, a photo of the result works
//
// Registered fields: ImageVerdicts, TextScore, Celebration, Covered, Idle.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"
#include "engine/render/Text.h"

namespace game {

class ResultVerdicts : public engine::Component {
 public:
  static constexpr int kGuests = 4;
  static constexpr const char* kRightBadge = "MainGame/verdict/badge_right";
  static constexpr const char* kWrongBadge = "MainGame/verdict/badge_wrong";
  static constexpr const char* kScoreKey = "result.score";

  // --- scene data ----------------------------------------------------------------------------
  std::array<engine::Handle<engine::GameObject>, kGuests> ImageVerdicts{};
  engine::Handle<engine::Text> TextScore;
  engine::Handle<engine::GameObject> Celebration;
  std::vector<engine::Handle<engine::GameObject>> Covered;
  std::vector<engine::Handle<engine::GameObject>> Idle;

  // --- hooks ---------------------------------------------------------------------------------
  void onEnable() override;

  // --- operations ----------------------------------------------------------------------------
  // The localised count line: `pattern` with "{0}" replaced by `right`.
  static std::string scoreLine(const std::string& pattern, int right);

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<ResultVerdicts>& c);
};

}  // namespace game
