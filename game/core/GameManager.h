#pragma once
// The global game state for the whole run: the stage, the colour tables every sugar, candy and
// outline is tinted from, the day's order records, the candy templates and the goods order
// table (which candy kind and colour each goods number asks for).
//
// Place it in the first scene's data with its `DecoPrefabs` (twelve candy templates, by candy
// kind 0..11); one made on demand by `Instance()` has no templates.
//
//   { "name": "GameManager", "components": [ { "type": "GameManager",
//       "DecoPrefabs": ["deco/Candy01", …] } ] }
#include <array>
#include <string>
#include <vector>

#include "engine/data/TemplateRef.h"
#include "game/core/Define.h"
#include "game/core/OrderData.h"
#include "game/core/Singleton.h"
#include "game/core/colorData.h"

namespace game {

class GameManager : public Singleton<GameManager> {
 public:
  enum class POPUPSTATE : int { POPUPNONE = 0, POPUPEXIT = 1, POPUPSETTING = 3 };

  static constexpr int kOrderCount = 5;    // records in orderD; a day uses 0..3
  static constexpr int kRainbowCount = 6;  // entries of the rainbow table
  static constexpr int kGoodsCount = 17;   // goods numbers 1..17

  // --- scene data ----------------------------------------------------------------------------
  int GameStage = 0;  // 0..4; not kept between runs
  POPUPSTATE PopupKind = POPUPSTATE::POPUPNONE;  // the popup opened last
  // 1: the stage menu starts its music when it opens; 0: it leaves the music playing.
  int MenuRestartSound = 0;
  std::vector<engine::TemplateRef> DecoPrefabs;  // candy templates by candy kind (scene data)

  // --- run-time state ------------------------------------------------------------------------
  std::array<colorData, Define::MAXCOLORCOUNT> somline;   // outline colour per colour index
  std::array<colorData, Define::MAXCOLORCOUNT> somcolor;  // candy colour per colour index
  std::array<colorData, kRainbowCount> rainbowsomcolor;   // the rainbow bands
  std::array<OrderData, kOrderCount> orderD;

  // --- hooks ---------------------------------------------------------------------------------
  // Creation: the single-instance hook, multi-touch off (only the primary touch reaches the
  // game), the colour tables, five fresh order records, stage 0.
  void awake() override;
  // Waits for the localisation service to finish initialising.
  void start() override;

  // --- operations ----------------------------------------------------------------------------
  void InitStage();
  void InitColordata();
  // Starts loading `SceneName` in the background in place of the present scene.
  void ChangeScene(const std::string& SceneName);

  // The getters index their tables directly: 0..10 for the plain tables, 0..5 for the
  // rainbow table, 0..16 (goods number - 1) for the goods order table.
  float getsomlineH(int idx) const;
  float getsomlineS(int idx) const;
  float getsomlineV(int idx) const;
  engine::Color getsomlineColor(int idx) const;
  float getsomcolorH(int idx) const;
  float getsomcolorS(int idx) const;
  float getsomcolorV(int idx) const;
  engine::Color getsomcolorColor(int idx) const;
  engine::Color getRainbowColor(int idx) const;
  // The outline of rainbow candy, which is in none of the tables.
  engine::Color getRainbowline() const;
  // Candy kind of goods number idx + 1.
  int getOrderPrefab(int idx) const;
  // Required colour index of goods number idx + 1; -1 when any colour will do.
  int getOrderColor(int idx) const;

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<GameManager>& c);

 private:
  // --- operations ----------------------------------------------------------------------------
  engine::Routine waitForLocalization();
};

}  // namespace game
