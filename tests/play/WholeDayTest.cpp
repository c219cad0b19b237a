// Whole days at the stand, played by the built-in player through the real scenes.
#include <gtest/gtest.h>

#include <set>

#include "RunSupport.h"

namespace {

// What each goods number asks for: the candy kind and the colour index (-1: any colour).
struct Want {
  int kind, colour;
};
constexpr Want kGoods[18] = {{-9, -9}, {0, 4}, {0, 1},  {8, 8}, {9, 2},  {10, 0}, {0, 3},  {7, 0},  {2, 1},
                             {0, 0},   {5, 0}, {6, 2},  {0, 6}, {3, 0},  {0, -1}, {10, -1}, {4, -1}, {11, 4}};

struct Day {
  std::vector<nlohmann::json> judged, money, orders;
};

Day playDay(int stage, const std::string& mode, unsigned seed) {
  const auto dir = play::scratchDir("day");
  auto r = play::runGame({"--headless", "--scene", "MainGameScene", "--stage", std::to_string(stage),
                          "--autoplay=" + mode, "--days", "1", "--seed", std::to_string(seed), "--events",
                          (dir / "events.jsonl").string()});
  EXPECT_EQ(r.status, 0) << r.output;
  Day day;
  for (auto& e : play::readEvents(dir / "events.jsonl")) {
    if (e["ev"] == "judged") day.judged.push_back(e);
    if (e["ev"] == "money") day.money.push_back(e);
    if (e["ev"] == "orders") day.orders.push_back(e);
  }
  std::filesystem::remove_all(dir);
  return day;
}

// A judgement is right when the candy made is the goods' kind in the goods' colour (if any).
bool deserved(const nlohmann::json& judged) {
  const Want w = kGoods[judged["goods"].get<int>()];
  return judged["made"] == w.kind && (w.colour < 0 || judged["sugarColor"] == w.colour);
}

TEST(WholeDay, OnEveryStageFourCustomersAreServedRightAndPaid) {
  for (int stage = 0; stage < 5; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    Day day = playDay(stage, "good", 7 + stage);
    ASSERT_EQ(day.orders.size(), 1u);
    std::set<int> customers, goods;
    for (auto& o : day.orders[0]["orders"]) {
      customers.insert(o["customer"].get<int>());
      goods.insert(o["goods"].get<int>());
    }
    EXPECT_EQ(customers.size(), 4u);
    EXPECT_EQ(goods.size(), 4u);
    ASSERT_EQ(day.judged.size(), 4u);
    for (auto& j : day.judged) {
      EXPECT_EQ(j["result"], 1) << j.dump();
      EXPECT_TRUE(deserved(j)) << j.dump();
    }
    const char* piles[] = {"MainGame/coin/money_1", "MainGame/coin/money_2", "MainGame/coin/money_3",
                           "MainGame/coin/money_5"};
    ASSERT_EQ(day.money.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(day.money[i]["picture"], piles[i]);
      EXPECT_EQ(day.money[i]["GuestCount"], i + 1);
    }
  }
}

TEST(WholeDay, AWrongCandyIsJudgedWrongAndStillPaid) {
  bool sawWrong = false;
  for (unsigned seed = 1; seed < 6 && !sawWrong; ++seed) {
    Day day = playDay(2, "sloppy", seed);
    ASSERT_EQ(day.judged.size(), 4u);
    EXPECT_EQ(day.money.size(), 4u);
    for (auto& j : day.judged) {
      EXPECT_EQ(j["result"] == 1, deserved(j)) << j.dump();
      sawWrong = sawWrong || j["result"] == 0;
    }
  }
  EXPECT_TRUE(sawWrong) << "the sloppy player never made a wrong candy";
}

}  // namespace

namespace {

// From launch, the built-in player goes through splash, title and menu and plays days in a row;
// each result panel leads back to the menu on the next stage.
TEST(WholeDay, DaysInARowFromLaunchAdvanceTheStage) {
  const auto dir = play::scratchDir("days");
  auto r = play::runGame({"--headless", "--autoplay", "--days", "6", "--events", (dir / "events.jsonl").string()});
  ASSERT_EQ(r.status, 0) << r.output;
  std::vector<int> orderStages, stageEvents;
  int judged = 0;
  for (auto& e : play::readEvents(dir / "events.jsonl")) {
    if (e["ev"] == "orders") orderStages.push_back(e["stage"].get<int>());
    if (e["ev"] == "stage") stageEvents.push_back(e["GameStage"].get<int>());
    if (e["ev"] == "judged") ++judged;
  }
  // The last stage stays selected after its day.
  EXPECT_EQ(orderStages, (std::vector<int>{0, 1, 2, 3, 4, 4}));
  EXPECT_EQ(stageEvents, (std::vector<int>{1, 2, 3, 4, 4}));
  EXPECT_EQ(judged, 24);  // four customers a day, no fifth
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// Leaving a day through the leave-the-shop popup goes back to the menu on the same stage, and
// the menu starts its music again.
TEST(WholeDay, LeavingADayReturnsToTheMenuOnTheSameStage) {
  const auto dir = play::scratchDir("leave");
  play::writeFile(dir / "leave.txt",
                  "until scene name=TitleScene 20\n"
                  "wait 1.5\n"
                  "button NextScene\n"
                  "until scene name=Menu1Scene 20\n"
                  "wait 1.5\n"
                  "button btnDirectMove2\n"
                  "until scene name=Menu1Scene 20\n"
                  "wait 1.5\n"
                  "button btnDirectMove2\n"
                  "until gameState value=GOODSSELECT 30\n"
                  "key escape\n"
                  "until popup open=true 5\n"
                  "button onConfirm\n"
                  "until scene name=Menu1Scene 10\n"
                  "until sound clip=menu op=play 10\n"
                  "state\n");
  auto r = play::runGame({"--headless", "--events", (dir / "events.jsonl").string(), "--script",
                          (dir / "leave.txt").string()});
  ASSERT_EQ(r.status, 0) << r.output;
  std::vector<int> stages;
  std::vector<std::string> scenes;
  for (auto& e : play::readEvents(dir / "events.jsonl")) {
    if (e["ev"] == "stage") stages.push_back(e["GameStage"].get<int>());
    if (e["ev"] == "orders") {
      EXPECT_EQ(e["stage"], 2);
    }
    if (e["ev"] == "scene") scenes.push_back(e["name"].get<std::string>());
  }
  EXPECT_EQ(stages, (std::vector<int>{2}));  // chosen once in the menu, not changed by leaving
  ASSERT_GE(scenes.size(), 2u);
  EXPECT_EQ(scenes.back(), "Menu1Scene");
  EXPECT_EQ(scenes[scenes.size() - 2], "MainGameScene");
  std::filesystem::remove_all(dir);
}

}  // namespace
