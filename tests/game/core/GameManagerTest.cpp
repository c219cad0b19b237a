// The global game state: its colour and goods tables, the order records, and how the one
// instance is made, kept across scenes and found again.
#include <gtest/gtest.h>

#include <cstdint>

#include "../GameWorld.h"
#include "engine/core/Assert.h"
#include "engine/platform/Localization.h"
#include "game/core/GameManager.h"

namespace {

using engine::Color;
using game::GameManager;
using game::OrderData;
using gametest::GameWorld;

// Splits a 0xRRGGBB number into its three bytes, scales each to 0..1 and sets alpha to 1. 0xFCD986
// becomes 252/255, 217/255 and 134/255, so expected colours can be written here as plain hex
// numbers.
Color rgb(uint32_t hex) {
  return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, 1.0f};
}

// One expected table row. The four numbers are whole here, while the H, S and V getters are
// compared as floats, hence the casts in the loops below.
struct ColorRow {
  int index, H, S, V, A;
  uint32_t hex;
};

// The new object is active, so the component wakes inside addComponent: the tables and orders can
// be read straight away, without a step of the world.
GameManager* makeGameManager(GameWorld& g) {
  return g.world.createObject("GameManager")->addComponent<GameManager>();
}

// The table holds two independent things per row: the H, S, V, A numbers and a colour. Rows 5 and
// 6 both hold 0, 80, 100, 100 yet expect 0xFB3B57 and 0xFAA719, so the colour cannot be worked out
// from the numbers.
TEST(GameManagerTables, OutlineTableHoldsEachRowsNumbersAndColourAsAuthored) {
  GameWorld g;
  GameManager* gm = makeGameManager(g);
  // Entries 1 and 4 share a colour; 5..10 share their numbers but not their colours.
  const ColorRow rows[] = {
      {0, 50, 100, 100, 100, 0xFCD986}, {1, 200, 80, 100, 100, 0x70DAF5}, {2, 300, 75, 70, 100, 0xDA79FF},
      {3, 130, 95, 75, 100, 0x60F02A},  {4, 215, 45, 95, 100, 0x70DAF5},  {5, 0, 80, 100, 100, 0xFB3B57},
      {6, 0, 80, 100, 100, 0xFAA719},   {7, 0, 80, 100, 100, 0xCC8F14},   {8, 0, 80, 100, 100, 0xF8ADEC},
      {9, 0, 80, 100, 100, 0xFFE099},   {10, 0, 80, 100, 100, 0xA2D986},
  };
  // Fatal on purpose: the loop indexes the table by row number, and a shorter table would be read
  // past its end.
  ASSERT_EQ(std::size(rows), gm->somline.size());
  for (const ColorRow& row : rows) {
    SCOPED_TRACE(row.index);
    EXPECT_EQ(gm->getsomlineH(row.index), static_cast<float>(row.H));
    EXPECT_EQ(gm->getsomlineS(row.index), static_cast<float>(row.S));
    EXPECT_EQ(gm->getsomlineV(row.index), static_cast<float>(row.V));
    EXPECT_EQ(gm->somline[row.index].A, row.A);
    EXPECT_EQ(gm->getsomlineColor(row.index), rgb(row.hex));
  }
}

TEST(GameManagerTables, CandyColourTableHoldsEachRowsNumbersAndColourAsAuthored) {
  GameWorld g;
  GameManager* gm = makeGameManager(g);
  // Rows 6 to 10 repeat the four numbers of rows 0 to 4 with other colours. Row 6 has the 60, 35,
  // 100, 100 of row 0, but 0xFAC457 in place of 0xFDFFA3, so a mix-up between the halves shows
  // only in the colour check.
  const ColorRow rows[] = {
      {0, 60, 35, 100, 100, 0xFDFFA3},  {1, 190, 55, 100, 100, 0x82EAF6}, {2, 300, 60, 100, 100, 0xDC7FFF},
      {3, 110, 50, 100, 100, 0x7DFF95}, {4, 0, 0, 100, 100, 0xFEFEFE},    {5, 10, 70, 100, 100, 0xFB86A7},
      {6, 60, 35, 100, 100, 0xFAC457},  {7, 190, 55, 100, 100, 0xD9AA4C}, {8, 300, 60, 100, 100, 0xFAC8F2},
      {9, 110, 50, 100, 100, 0xFAF5BB}, {10, 0, 0, 100, 100, 0xC3EBB0},
  };
  ASSERT_EQ(std::size(rows), gm->somcolor.size());
  for (const ColorRow& row : rows) {
    SCOPED_TRACE(row.index);
    EXPECT_EQ(gm->getsomcolorH(row.index), static_cast<float>(row.H));
    EXPECT_EQ(gm->getsomcolorS(row.index), static_cast<float>(row.S));
    EXPECT_EQ(gm->getsomcolorV(row.index), static_cast<float>(row.V));
    EXPECT_EQ(gm->somcolor[row.index].A, row.A);
    EXPECT_EQ(gm->getsomcolorColor(row.index), rgb(row.hex));
  }
}

TEST(GameManagerTables, RainbowTableAndTheRainbowOutline) {
  GameWorld g;
  GameManager* gm = makeGameManager(g);
  // The order is part of the contract, since getRainbowColor takes the position as its index: 0
  // has to give 0x41F0FF and 5 has to give 0xFF7252.
  const uint32_t bands[] = {0x41F0FF, 0xF66BFA, 0xFEFEFE, 0x8BFD75, 0xFDFF96, 0xFF7252};
  ASSERT_EQ(std::size(bands), gm->rainbowsomcolor.size());
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(gm->getRainbowColor(i), rgb(bands[i]));
    const game::colorData& entry = gm->rainbowsomcolor[i];
    // Every band has the same 0, 0, 100, 100, so only Hex tells the bands apart. Comparing arrays
    // checks the four numbers in one go.
    EXPECT_EQ((std::array{entry.H, entry.S, entry.V, entry.A}), (std::array{0, 0, 100, 100}));
  }

  // The outline of rainbow candy is a colour of its own, the same on every call.
  EXPECT_EQ(gm->getRainbowline(), rgb(0x81AEEF));
  EXPECT_EQ(gm->getRainbowline(), gm->getRainbowline());
  // No entry of the three tables may equal the rainbow outline, or a comparison by colour could
  // take an ordinary entry for it. Pointers spare copying the two tables.
  for (const auto* table : {&gm->somline, &gm->somcolor})
    for (const game::colorData& entry : *table) EXPECT_NE(entry.Hex, rgb(0x81AEEF));
  for (const game::colorData& entry : gm->rainbowsomcolor) EXPECT_NE(entry.Hex, rgb(0x81AEEF));
}

TEST(GameManagerTables, GoodsOrderTableGivesCandyKindAndRequiredColourPerGoodsNumber) {
  GameWorld g;
  GameManager* gm = makeGameManager(g);
  struct Row {
    int goods, candyKind, colorIndex;  // -1: any colour
  };
  // Goods 3 is asked for as index 2 and gives candy kind 8 with colour 8; goods 15 is index 14 and
  // gives kind 10 with -1. Colour 0 is a real requirement, as for goods 5, so it must not be read
  // as "any".
  const Row rows[] = {
      {1, 0, 4},  {2, 0, 1},  {3, 8, 8},   {4, 9, 2},    {5, 10, 0},   {6, 0, 3},  {7, 7, 0},  {8, 2, 1},  {9, 0, 0},
      {10, 5, 0}, {11, 6, 2}, {12, 0, 6},  {13, 3, 0},   {14, 0, -1},  {15, 10, -1}, {16, 4, -1}, {17, 11, 4},
  };
  // Ties the rows to kGoodsCount, so a goods number added there fails this test until it gets a
  // row here.
  ASSERT_EQ(std::size(rows), static_cast<size_t>(GameManager::kGoodsCount));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.goods);
    // Callers pass the goods number minus one.
    EXPECT_EQ(gm->getOrderPrefab(row.goods - 1), row.candyKind);
    EXPECT_EQ(gm->getOrderColor(row.goods - 1), row.colorIndex);
  }
}

// An index outside a table is the game's own error: Debug builds stop at it.
TEST(GameManagerTables, AnIndexOutsideATableStopsADebugBuild) {
  // Without assertions nothing would stop at the bad index, and the death checks below would fail
  // or read outside the table.
  if (!SUGAR_ASSERTS_ON) GTEST_SKIP() << "assertions are off in this build";
  // The threadsafe style runs the test binary afresh for each death check instead of only forking,
  // which matters if other threads are running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  GameWorld g;
  GameManager* gm = makeGameManager(g);
  EXPECT_DEATH(gm->getsomcolorColor(game::Define::MAXCOLORCOUNT), "outside its table");
  EXPECT_DEATH(gm->getRainbowColor(-1), "outside its table");
  // The goods indices run from 0 to kGoodsCount - 1, so this is the first one past the end.
  EXPECT_DEATH(gm->getOrderPrefab(GameManager::kGoodsCount), "outside its table");
}

// A bad colour text is not an error: the entry is still built, with white as its colour. A good
// text carries a leading # and gives an opaque colour, and the four numbers are stored as passed.
TEST(GameManagerTables, AColourTextThatDoesNotParseLeavesTheEntryWhite) {
  EXPECT_EQ(game::colorData(1, 2, 3, 100, "not a colour").Hex, Color::white());
  const game::colorData entry(200, 80, 100, 100, "#70DAF5");
  EXPECT_EQ((std::array{entry.H, entry.S, entry.V, entry.A}), (std::array{200, 80, 100, 100}));
  EXPECT_EQ(entry.Hex, rgb(0x70DAF5));
}

// White bands are opaque, while the outline is black with alpha 0. The kinds start at 0, unlike
// the -1 that Init gives the customer and the candy.
TEST(OrderDataRecord, StartsWithWhiteBandsAndNoOutline) {
  const OrderData order;
  for (const Color& band : order.CandyColor) EXPECT_EQ(band, Color::white());
  EXPECT_EQ(order.lineColor, (Color{0, 0, 0, 0}));
  EXPECT_EQ((std::array{order.CustomerKind, order.CandyKind, order.MakeKind, order.SugarKind, order.SugarSubKind,
                        order.result}),
            (std::array{0, 0, 0, 0, 0, 0}));
}

// Eight colours go in, with red rising from 0.0 to 0.7, so each band shows which colour it took.
// The last two, 0.6 and 0.7, have no band and are dropped.
TEST(OrderDataRecord, TakesTheFirstSixColoursOfAnOrder) {
  std::vector<Color> colors;
  for (int i = 0; i < 8; ++i) colors.push_back({i / 10.0f, 0, 0, 1});
  const OrderData order(3, colors, 12);
  EXPECT_EQ(order.CustomerKind, 3);
  EXPECT_EQ(order.CandyKind, 12);
  EXPECT_EQ(order.SugarKind, 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(order.CandyColor[i], colors[i]);
  colors[0] = Color::black();  // a copy, not the caller's colours
  EXPECT_EQ(order.CandyColor[0], (Color{0, 0, 0, 1}));
}

// Every setter runs first, so that each field holds something other than its default and a field
// that Init skips can be told from one it resets.
TEST(OrderDataRecord, InitClearsTheOrderButKeepsWhatWasMadeUntilTheNewDayOverwritesIt) {
  OrderData order;
  order.setVal(4, 9);
  order.setSugarKind(1, -1);
  order.setResult(1);
  OrderData::CandyColors made;
  made.fill(rgb(0xFB86A7));
  order.setMake(7, made, rgb(0xF8ADEC));

  // Customer and candy become -1 rather than 0, because 0 is a candy kind in use, for example for
  // goods 1.
  order.Init();
  EXPECT_EQ(order.CustomerKind, -1);
  EXPECT_EQ(order.CandyKind, -1);
  EXPECT_EQ(order.SugarKind, 0);
  for (const Color& band : order.CandyColor) EXPECT_EQ(band, Color::white());
  // Left from the day before:
  EXPECT_EQ(order.MakeKind, 7);
  EXPECT_EQ(order.lineColor, rgb(0xF8ADEC));
  EXPECT_EQ(order.SugarSubKind, -1);
  EXPECT_EQ(order.result, 1);
}

TEST(GameManagerLife, CreationTurnsMultiTouchOffAndStartsAFreshDayAtStageZero) {
  GameWorld g;
  // Set first, so the check shows that creation turns it off and not merely that it was off.
  g.input.multiTouchEnabled = true;
  GameManager* gm = makeGameManager(g);
  EXPECT_FALSE(g.input.multiTouchEnabled);
  EXPECT_EQ(gm->GameStage, 0);
  EXPECT_EQ(gm->PopupKind, GameManager::POPUPSTATE::POPUPNONE);
  EXPECT_EQ(gm->MenuRestartSound, 0);
  // The 0 also shows that creation leaves the orders as constructed: Init would have made it -1.
  for (const OrderData& order : gm->orderD) {
    EXPECT_EQ(order.CustomerKind, 0);
    EXPECT_EQ(order.CandyColor[5], Color::white());
  }
  EXPECT_EQ(gm->getsomcolorColor(4), rgb(0xFEFEFE));  // the tables are filled
  EXPECT_TRUE(gm->gameObject().persistent());
}

// These numbers must survive any change to the enumeration. They jump from 1 to 3, so dropping or
// moving an enumerator in between would shift POPUPSETTING.
TEST(GameManagerLife, PopupKindsKeepTheirNumbers) {
  EXPECT_EQ(static_cast<int>(GameManager::POPUPSTATE::POPUPNONE), 0);
  EXPECT_EQ(static_cast<int>(GameManager::POPUPSTATE::POPUPEXIT), 1);
  EXPECT_EQ(static_cast<int>(GameManager::POPUPSTATE::POPUPSETTING), 3);
}

// Two scenes that both carry the state object, as the first scene and a later one would.
void writeScenesWithGameManager(GameWorld& g) {
  // Scenes name a template by its path below templates, without the extension: this file is
  // deco/CandyA in the scene's DecoPrefabs.
  g.content.write("templates/deco/CandyA.json", R"({ "root": { "name": "CandyA" } })");
  g.content.write("templates/deco/CandyB.json", R"({ "root": { "name": "CandyB" } })");
  g.writeScene("First", R"({ "objects": [
      { "name": "GameManager", "components": [ { "type": "GameManager", "DecoPrefabs": ["deco/CandyA", "deco/CandyB"] } ] },
      { "name": "FirstThing" } ] })");
  // This copy lists no DecoPrefabs. If it replaced the first one, the candy templates would be
  // lost.
  g.writeScene("Later", R"({ "objects": [
      { "name": "GameManager", "components": [ { "type": "GameManager" } ] },
      { "name": "LaterThing" } ] })");
}

TEST(GameManagerLife, TheFirstSceneSetsTheCandyTemplatesAndACopyInALaterSceneRemovesItself) {
  GameWorld g;
  writeScenesWithGameManager(g);
  g.loadNow("First");
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  ASSERT_EQ(gm->DecoPrefabs.size(), 2u);
  EXPECT_EQ(gm->DecoPrefabs[1].name(), "deco/CandyB");

  // Values a fresh instance would not have, so the checks after the scene change can tell the kept
  // state from a new one.
  gm->GameStage = 3;
  gm->MenuRestartSound = 1;
  gm->orderD[2].setVal(6, 11);

  g.loadNow("Later");
  g.step();
  EXPECT_EQ(GameManager::Instance(), gm);
  EXPECT_EQ(g.world.find("FirstThing"), nullptr);
  ASSERT_NE(g.world.find("LaterThing"), nullptr);
  // Counting components over all objects shows that the copy is really gone, not just passed over
  // by Instance().
  int copies = 0;
  g.world.forEachObject([&](engine::GameObject& o) {
    copies += o.getComponent<GameManager>() ? 1 : 0;
    return true;
  });
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(gm->GameStage, 3);
  EXPECT_EQ(gm->MenuRestartSound, 1);
  EXPECT_EQ(gm->orderD[2].CandyKind, 11);
  EXPECT_EQ(gm->DecoPrefabs.size(), 2u);
}

TEST(GameManagerLife, InstanceFindsTheActiveOneOrMakesANewOneWithoutTemplates) {
  GameWorld g;
  engine::GameObject* holder = g.world.createObject("Holder");
  // Has to come before addComponent: on an active object the component would wake at once and
  // Instance() would find it.
  holder->setActive(false);
  GameManager* inactive = holder->addComponent<GameManager>();  // not awake yet: not registered

  GameManager* made = GameManager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, inactive);
  EXPECT_EQ(made->gameObject().name, "GameManager");
  EXPECT_TRUE(made->DecoPrefabs.empty());
  EXPECT_EQ(GameManager::Instance(), made);
}

TEST(GameManagerLife, AfterTheInstanceIsGoneANewRunStartsAgainAtStageZero) {
  {
    // The inner scope destroys the first world, and its instance with it, before the second world
    // exists. Stage 4 must not leak through Instance(), which takes no world as an argument.
    GameWorld g;
    GameManager::Instance()->GameStage = 4;
  }
  GameWorld g;
  EXPECT_EQ(GameManager::Instance()->GameStage, 0);
}

TEST(GameManagerLife, StartWaitsForTheLocalisationServiceToFinishInitialising) {
  GameWorld g;
  engine::Localization l10n;
  // The service is present but not yet initialised, which is the state the component has to wait
  // in. It is set before the component is created.
  g.world.setService(&l10n);
  makeGameManager(g);
  g.step(3);
  EXPECT_EQ(g.world.scheduler().count(), 1u);  // still waiting

  l10n.initialize(g.content.path(), g.prefs, "en_US.UTF-8");
  g.step();
  EXPECT_EQ(g.world.scheduler().count(), 0u);
}

TEST(GameManagerLife, ChangeSceneLoadsInTheBackgroundAndTheStateSurvivesIt) {
  GameWorld g;
  writeScenesWithGameManager(g);
  g.loadNow("First");
  GameManager* gm = GameManager::Instance();
  gm->ChangeScene("Later");
  EXPECT_EQ(g.world.presentSceneName(), "First");  // not at once
  g.step();
  // Both outcomes are allowed after one step, because a background load may already be done by
  // then. Two more steps have to be enough in either case.
  EXPECT_TRUE(g.scenes->loading() || g.world.presentSceneName() == "Later");
  g.step(2);
  EXPECT_EQ(g.world.presentSceneName(), "Later");
  EXPECT_EQ(GameManager::Instance(), gm);
}

}  // namespace
