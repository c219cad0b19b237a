/*
 * Sets up the run-wide state on waking and answers lookups in the colour and goods tables. The
 * awake hook fills the colour tables, resets the order records and sets the stage, so colour
 * lookups are meaningful only after it has run; the goods table is constant and needs no set-up.
 * The getters read through one helper that asserts the index. Scene changes are handed to the
 * world's scene manager.
 */
#include "game/core/GameManager.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/data/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Localization.h"

namespace game {
namespace {

// Goods order table, by goods number - 1. The colour is stored one higher than the colour
// index so that 0 can mean "any colour"; getOrderColor subtracts the 1 again.
struct GoodsOrder {
  int candyKind;
  int storedColor;
};
constexpr std::array<GoodsOrder, GameManager::kGoodsCount> kGoodsOrders{{
    {0, 5},   // 1
    {0, 2},   // 2
    {8, 9},   // 3
    {9, 3},   // 4
    {10, 1},  // 5
    {0, 4},   // 6
    {7, 1},   // 7
    {2, 2},   // 8
    {0, 1},   // 9
    {5, 1},   // 10
    {6, 3},   // 11
    {0, 7},   // 12
    {3, 1},   // 13
    {0, 0},   // 14: any colour
    {10, 0},  // 15: any colour
    {4, 0},   // 16: any colour
    {11, 5},  // 17
}};

constexpr const char* kRainbowLine = "#81AEEF";

}  // namespace

// The base hook also returns here for a duplicate that is being removed, so the remaining lines
// run on it too. They fill the duplicate's own members and leave the registered instance's stage,
// tables and orders as they were.
void GameManager::awake() {
  Singleton::awake();
  if (auto* input = world().service<engine::Input>()) input->multiTouchEnabled = false;
  InitColordata();
  // A default record holds zeros and white bands, unlike one cleared with Init(), whose customer
  // and goods are -1.
  for (OrderData& order : orderD) order = OrderData();
  InitStage();
}

void GameManager::start() { startRoutine(waitForLocalization()); }

engine::Routine GameManager::waitForLocalization() {
  co_await engine::WaitUntil{[this] {
    // The service is looked up anew at each test, so a missing one counts as not ready and the
    // wait goes on.
    const auto* l10n = world().service<engine::Localization>();
    return l10n && l10n->isInitialized();
  }};
}

void GameManager::InitStage() { GameStage = 0; }

// An entry's numbers and its Hex are given separately: the H, S and V getters read the numbers and
// the colour getters read Hex. Editing one here does not adjust the other, so a colour change may
// need both.
void GameManager::InitColordata() {
  // Outline entries 1 and 4 share a colour, and the numbers of 5..10 are the same on purpose:
  // the tables are kept exactly as the art was authored.
  somline = {{
      {50, 100, 100, 100, "#FCD986"},
      {200, 80, 100, 100, "#70DAF5"},
      {300, 75, 70, 100, "#DA79FF"},
      {130, 95, 75, 100, "#60F02A"},
      {215, 45, 95, 100, "#70DAF5"},
      {0, 80, 100, 100, "#FB3B57"},
      {0, 80, 100, 100, "#FAA719"},
      {0, 80, 100, 100, "#CC8F14"},
      {0, 80, 100, 100, "#F8ADEC"},
      {0, 80, 100, 100, "#FFE099"},
      {0, 80, 100, 100, "#A2D986"},
  }};
  somcolor = {{
      {60, 35, 100, 100, "#FDFFA3"},
      {190, 55, 100, 100, "#82EAF6"},
      {300, 60, 100, 100, "#DC7FFF"},
      {110, 50, 100, 100, "#7DFF95"},
      {0, 0, 100, 100, "#FEFEFE"},
      {10, 70, 100, 100, "#FB86A7"},
      {60, 35, 100, 100, "#FAC457"},
      {190, 55, 100, 100, "#D9AA4C"},
      {300, 60, 100, 100, "#FAC8F2"},
      {110, 50, 100, 100, "#FAF5BB"},
      {0, 0, 100, 100, "#C3EBB0"},
  }};
  rainbowsomcolor = {{
      {0, 0, 100, 100, "#41F0FF"},
      {0, 0, 100, 100, "#F66BFA"},
      {0, 0, 100, 100, "#FEFEFE"},
      {0, 0, 100, 100, "#8BFD75"},
      {0, 0, 100, 100, "#FDFF96"},
      {0, 0, 100, 100, "#FF7252"},
  }};
}

void GameManager::ChangeScene(const std::string& SceneName) {
  engine::SceneManager* scenes = world().service<engine::SceneManager>();
  if (!scenes) {
    // Without a scene manager the request is logged and dropped, and the present scene goes on.
    engine::log::error("scene", "no scene manager among the world's services to load " + SceneName);
    return;
  }
  scenes->loadSceneAsync(SceneName);
}

namespace {
// The colour and goods tables are indexed by numbers the game's own code computes; one outside
// its table is a programmer's error.
template <class Table>
const auto& entry(const Table& table, int idx) {
  // The sign is tested before the cast, since -1 as size_t would be a huge number. With a table of
  // 11 entries, index 10 passes and 11 fails.
  SUGAR_ASSERT(idx >= 0 && static_cast<size_t>(idx) < table.size(), "colour or goods index outside its table");
  return table[static_cast<size_t>(idx)];
}
}  // namespace

float GameManager::getsomlineH(int idx) const { return static_cast<float>(entry(somline, idx).H); }
float GameManager::getsomlineS(int idx) const { return static_cast<float>(entry(somline, idx).S); }
float GameManager::getsomlineV(int idx) const { return static_cast<float>(entry(somline, idx).V); }
engine::Color GameManager::getsomlineColor(int idx) const { return entry(somline, idx).Hex; }
float GameManager::getsomcolorH(int idx) const { return static_cast<float>(entry(somcolor, idx).H); }
float GameManager::getsomcolorS(int idx) const { return static_cast<float>(entry(somcolor, idx).S); }
float GameManager::getsomcolorV(int idx) const { return static_cast<float>(entry(somcolor, idx).V); }
engine::Color GameManager::getsomcolorColor(int idx) const { return entry(somcolor, idx).Hex; }
engine::Color GameManager::getRainbowColor(int idx) const { return entry(rainbowsomcolor, idx).Hex; }

engine::Color GameManager::getRainbowline() const {
  engine::Color line;
  // The text is a constant, so the parse result is not tested; a malformed replacement would go
  // unnoticed here.
  engine::parseHtmlColor(kRainbowLine, line);
  return line;
}

int GameManager::getOrderPrefab(int idx) const { return entry(kGoodsOrders, idx).candyKind; }
// Goods number 3 is idx 2: stored 9 gives colour index 8. Goods number 14 is idx 13: stored 0
// gives -1, which callers must not pass on to the colour getters.
int GameManager::getOrderColor(int idx) const { return entry(kGoodsOrders, idx).storedColor - 1; }

void GameManager::describe(engine::ClassBuilder<GameManager>& c) {
  // Scene data refers to fields by these texts, so a renamed one needs the same change in the
  // data.
  c.field("GameStage", &GameManager::GameStage)
      .field("PopupKind", &GameManager::PopupKind)
      .field("MenuRestartSound", &GameManager::MenuRestartSound)
      .field("DecoPrefabs", &GameManager::DecoPrefabs);
}

}  // namespace game
