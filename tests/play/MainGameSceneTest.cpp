// The day at the stand as a player meets it: headless runs straight into "MainGameScene", driven
// only by touches, buttons and keys, with the scene's own animation events doing the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "RunSupport.h"

namespace {
namespace fs = std::filesystem;
using Events = std::vector<nlohmann::json>;

// Each stage's customers and the goods its panel offers (stage 0 hides button 0, goods 1).
const std::set<int> kStageCustomers[5] = {{1, 2, 3, 4}, {3, 4, 5, 6}, {1, 2, 5, 6}, {2, 4, 5, 6}, {4, 6, 7, 8}};
const std::set<int> kStageGoods[5] = {{2, 3, 4, 5}, {6, 3, 4, 7, 8}, {9, 3, 4, 10, 11}, {12, 3, 4, 13, 7}, {3, 4, 15, 16, 17}};

// Eleven growth steps need 11 × 1000 px of horizontal drag; each drag across the band counts
// 680 px, so 17 of them and a held finger make the candy.
std::string spinInTheBand() {
  std::string s;
  for (int i = 0; i < 9; ++i) s += "drag 300 960 980 960 0.3\ndrag 980 960 300 960 0.3\n";
  return s + "press 640 960\nwait 0.1\nrelease\n";
}

Events runScript(const std::string& name, const std::string& script, int stage = 0) {
  const auto dir = play::scratchDir("maingame-" + name);
  play::writeFile(dir / "steps.txt", script);
  const auto events = dir / "events.jsonl";
  auto r = play::runGame({"--headless", "--scene", "MainGameScene", "--stage", std::to_string(stage), "--seed", "5",
                          "--events", events.string(), "--script", (dir / "steps.txt").string()});
  EXPECT_EQ(r.status, 0) << r.output;
  Events out = play::readEvents(events);
  fs::remove_all(dir);
  return out;
}

bool is(const nlohmann::json& e, const std::string& kind, const std::string& key = "", const std::string& value = "") {
  if (e["ev"] != kind) return false;
  if (key.empty()) return true;
  if (!e.contains(key)) return false;
  return e[key].is_string() ? e[key].get<std::string>() == value : e[key].dump() == value;
}

// Index of the first event at or after `from` that matches, or events.size().
size_t find(const Events& events, size_t from, const std::function<bool(const nlohmann::json&)>& match) {
  for (size_t i = from; i < events.size(); ++i)
    if (match(events[i])) return i;
  return events.size();
}

size_t findState(const Events& events, size_t from, const std::string& value, const std::string& guide = "") {
  return find(events, from, [&](const nlohmann::json& e) {
    return is(e, "gameState", "value", value) && (guide.empty() || e["guide"] == guide);
  });
}

size_t findAnim(const Events& events, size_t from, const std::string& object, const std::string& state) {
  return find(events, from, [&](const nlohmann::json& e) { return is(e, "anim", "object", object) && e["state"] == state; });
}

size_t findMessage(const Events& events, size_t from, const std::string& object, const std::string& text) {
  return find(events, from,
              [&](const nlohmann::json& e) { return is(e, "message", "object", object) && e["text"] == text; });
}

int countBetween(const Events& events, size_t from, size_t to, const std::function<bool(const nlohmann::json&)>& match) {
  int n = 0;
  for (size_t i = from; i < to && i < events.size(); ++i) n += match(events[i]) ? 1 : 0;
  return n;
}

bool growthSound(const nlohmann::json& e) { return is(e, "sound", "clip", "snd08") && e["op"] == "play"; }

// One customer from the opening to the spun candy: the goods on button 1, the sugar in bin 2,
// the chopsticks, then drags that start outside the spin band before the drags inside it.
class MakingACandy : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string script =
        "until gameState value=GOODSSELECT 30\n"
        "wait 0.6\n"
        "button btnSelect1\n"
        "until gameState value=STAY guide=sugar 5\n"
        "wait 0.5\n"
        "touch Sugar2\n"
        "until gameState value=STAY guide=chopsticks 20\n"
        "touch Chopsticks\n"
        "until gameState value=STAY guide=make 10\n"
        // Outside the band (screen x 290 … 990): wholly left of it, wholly right of it, and
        // starting outside and sweeping through it.
        "drag 40 960 280 960 0.3\ndrag 280 960 40 960 0.3\n"
        "drag 1000 960 1260 960 0.3\ndrag 1260 960 1000 960 0.3\n"
        "drag 100 960 1200 960 0.4\ndrag 1200 960 100 960 0.4\ndrag 100 700 1200 700 0.4\n"
        "state\n" +
        spinInTheBand() + "until gameState value=DECO 5\n";
    events_ = new Events(runScript("making", script));
  }
  static void TearDownTestSuite() {
    delete events_;
    events_ = nullptr;
  }
  static const Events& events() { return *events_; }
  static Events* events_;
};
Events* MakingACandy::events_ = nullptr;

// The day's orders: four customers, each of another kind of the stage's row, each ordering
// another goods of the stage's panel.
void expectOrdersOfTheStage(const Events& ev, int stage) {
  const size_t orders = find(ev, 0, [](const nlohmann::json& e) { return is(e, "orders"); });
  ASSERT_LT(orders, ev.size());
  EXPECT_EQ(ev[orders]["stage"], stage);
  std::set<int> customers, goods;
  for (const auto& o : ev[orders]["orders"]) {
    customers.insert(o["customer"].get<int>());
    goods.insert(o["goods"].get<int>());
    EXPECT_TRUE(kStageGoods[stage].count(o["goods"].get<int>())) << "stage " << stage << ": " << o.dump();
  }
  EXPECT_EQ(customers, kStageCustomers[stage]) << "stage " << stage;
  EXPECT_EQ(goods.size(), 4u) << "stage " << stage;
}

// The opening uncovers the stand, the machine opens its cap, the cap's last event calls the
// customer, whose walk ends at the counter; then the goods panel opens. Returns the index of the
// GOODSSELECT state, or events.size().
size_t expectTheCustomerArrives(const Events& ev) {
  const size_t opened = find(ev, 0, [](const nlohmann::json& e) {
    return is(e, "transition", "kind", "OPEN") && e["phase"] == "end";
  });
  const size_t cap = findAnim(ev, opened, "MachineObject", "capopen");
  const size_t call = findMessage(ev, cap, "MachineObject", "func/chopsticksend");
  const size_t walk = findAnim(ev, call, "Customer", "comein");
  const size_t arrived = find(ev, walk, [](const nlohmann::json& e) { return is(e, "message", "name", "endComein"); });
  const size_t order = findState(ev, arrived, "GOODSSELECT");
  const size_t panel = findAnim(ev, order, "CandySelect", "open");
  EXPECT_LT(panel, ev.size()) << "opening " << opened << ", cap " << cap << ", call " << call << ", walk " << walk
                              << ", arrival " << arrived << ", order " << order;
  EXPECT_LT(findAnim(ev, arrived, "OrderBubble", "pop"), ev.size()) << "the bubble shows the order";
  EXPECT_EQ(countBetween(ev, 0, order, [](const nlohmann::json& e) { return is(e, "gameState"); }), 0)
      << "the day waits in READY until the customer has arrived";
  return order;
}

TEST(DayAtTheStand, OnEveryStageACustomerOfTheStageWalksInAndOrdersAGoodsOfTheStage) {
  for (int stage = 0; stage < 5; ++stage) {
    // The last button exists on every stage; its goods starts the making.
    const Events ev = runScript("stage" + std::to_string(stage),
                                "until gameState value=GOODSSELECT 30\n"
                                "wait 0.6\n"
                                "button btnSelect4\n"
                                "until gameState value=STAY guide=sugar 5\n",
                                stage);
    expectOrdersOfTheStage(ev, stage);
    const size_t order = expectTheCustomerArrives(ev);
    EXPECT_LT(findState(ev, order, "STAY", "sugar"), ev.size()) << "stage " << stage;
  }
}

TEST_F(MakingACandy, TheCustomerArrivesByTheScenesOwnEvents) {
  expectOrdersOfTheStage(events(), 0);
  EXPECT_LT(expectTheCustomerArrives(events()), events().size());
}

TEST_F(MakingACandy, AGoodsChoiceWaitsForASugarAndShowsAHintOverEveryBin) {
  const Events& ev = events();
  const size_t pressed = find(ev, 0, [](const nlohmann::json& e) {
    return is(e, "message", "name", "btnSelect") && e["text"] == "1";
  });
  const size_t stay = findState(ev, pressed, "STAY", "sugar");
  ASSERT_LT(stay, ev.size());
  EXPECT_LT(findMessage(ev, stay, "CandySelect", "aniend/close"), ev.size()) << "the panel closes";
  const size_t chosen = findState(ev, stay, "SUGARIN");
  const int hints = countBetween(ev, stay, chosen, [](const nlohmann::json& e) {
    return is(e, "skeleton", "object", "SugarHint") && e["animation"] == "effect";
  });
  EXPECT_EQ(hints, 5);
}

TEST_F(MakingACandy, ASugarChoiceLeadsByTheScenesMessagesToTheChopsticksWait) {
  const Events& ev = events();
  const size_t chosen = findState(ev, 0, "SUGARIN");
  ASSERT_LT(chosen, ev.size());
  // The paddle scoops, steps out of the bin, carries the sugar to the machine and pours it.
  const size_t scoop = findAnim(ev, chosen, "PaddleObject", "Scoop");
  const size_t out = findMessage(ev, scoop, "PaddleObject", "order/3/prev");
  const size_t carried = find(ev, out, [](const nlohmann::json& e) {
    return is(e, "message", "object", "PaddleObject") && e["text"].get<std::string>().rfind("move/1/3/Pour/", 0) == 0;
  });
  const size_t pour = findAnim(ev, carried, "PaddleObject", "Pour");
  const size_t loop = findAnim(ev, pour, "SomLoopObject", "loopstart");
  const size_t whirr = find(ev, pour, [](const nlohmann::json& e) {
    return is(e, "sound", "clip", "snd14") && e["op"] == "play" && e["loop"] == true;
  });
  const size_t wait = findState(ev, std::max(loop, whirr), "STAY", "chopsticks");
  EXPECT_LT(wait, ev.size()) << "scoop " << scoop << ", out " << out << ", carried " << carried << ", pour " << pour
                             << ", loop " << loop << ", whirr " << whirr;
  EXPECT_EQ(findState(ev, chosen + 1, "STAY"), wait) << "nothing else waits in between";
}

TEST_F(MakingACandy, DragsOutsideTheBandGrowNothingAndDragsInsideItSpinTheCandy) {
  const Events& ev = events();
  const size_t chopsticks = findAnim(ev, 0, "BsomObject", "chopsticksmove");
  const size_t spin = findState(ev, chopsticks, "STAY", "make");
  const size_t marker = find(ev, spin, [](const nlohmann::json& e) { return is(e, "state"); });
  ASSERT_LT(marker, ev.size());
  EXPECT_EQ(countBetween(ev, spin, marker, growthSound), 0);
  EXPECT_EQ(findState(ev, spin + 1, "DECO"), findState(ev, marker, "DECO")) << "no spin before the marker";

  // Eleven growth steps, then the spin ends with one more puff and the decoration begins.
  const size_t deco = findState(ev, marker, "DECO");
  ASSERT_LT(deco, ev.size());
  EXPECT_EQ(countBetween(ev, marker, deco + 1, growthSound), 12);
  const size_t whirrStops = find(ev, marker, [](const nlohmann::json& e) {
    return is(e, "sound", "channel", "effect") && e["op"] == "stop";
  });
  EXPECT_LE(whirrStops, deco) << "the machine stops turning";
}

TEST(LeavingTheShop, EscapeOpensThePopupFreezesTheDayAndCancelResumesIt) {
  const Events ev = runScript("popup",
                              "until gameState value=GOODSSELECT 30\n"
                              "wait 0.6\n"
                              "button btnSelect2\n"
                              "until gameState value=STAY guide=sugar 5\n"
                              "wait 0.5\n"  // the goods panel slides off the bins
                              "touch Sugar1\n"
                              "wait 0.3\n"
                              "key escape\n"
                              "where ImagePaddle\n"
                              "wait 2\n"
                              "where ImagePaddle\n"
                              "button onCancel\n"
                              "until gameState value=STAY guide=chopsticks 20\n");
  const size_t opened = find(ev, 0, [](const nlohmann::json& e) { return is(e, "popup", "open", "true"); });
  const size_t closed = find(ev, opened, [](const nlohmann::json& e) { return is(e, "popup", "open", "false"); });
  ASSERT_LT(closed, ev.size());
  EXPECT_EQ(ev[opened]["kind"], "PopupStoreExitScript");
  EXPECT_LT(findState(ev, 0, "SUGARIN"), opened) << "the paddle was on its way when the popup opened";

  // Frozen for two seconds: the paddle stands still, no animation starts and no state changes.
  std::vector<nlohmann::json> where;
  for (size_t i = opened; i < closed; ++i)
    if (is(ev[i], "where")) where.push_back(ev[i]);
  ASSERT_EQ(where.size(), 2u);
  for (const char* k : {"x", "y", "w", "h"}) EXPECT_EQ(where[0][k], where[1][k]) << k;
  EXPECT_EQ(countBetween(ev, opened, closed, [](const nlohmann::json& e) { return is(e, "anim") || is(e, "gameState"); }),
            0);

  // Cancelled, the day goes on where it stood: the scoop and the wait for the chopsticks.
  const size_t scoop = findAnim(ev, closed, "PaddleObject", "Scoop");
  EXPECT_LT(scoop, ev.size());
  EXPECT_EQ(findAnim(ev, 0, "PaddleObject", "Scoop"), scoop) << "the paddle had not arrived before the popup";
  EXPECT_LT(findState(ev, scoop, "STAY", "chopsticks"), ev.size());
}

}  // namespace

namespace {

// A script reads the game's state back through `until state …`: the step fails when a field
// does not hold what the script expects.
TEST(TheStateStep, ReportsTheDayTheClockThePopupTheSoundAndTheLanguage) {
  const Events ev = runScript("state",
                              "until gameState value=GOODSSELECT 30\n"
                              "state\n"
                              "until state scene=MainGameScene gameState=GOODSSELECT GuestCount=0 isPause=false "
                              "timeScale=1.0 popup= photo=false 1\n"
                              "key escape\n"
                              "state\n"
                              "until state popup=PopupStoreExitScript isPause=true timeScale=0.0 PopupKind=1 1\n",
                              2);
  const size_t at = find(ev, 0, [](const nlohmann::json& e) { return is(e, "state"); });
  ASSERT_LT(at, ev.size());
  for (const char* key : {"GameStage", "GuestCount", "gameState", "scene", "isPause", "timeScale", "TransitionMode",
                          "popup", "musicVolume", "effectVolume", "musicMuted", "effectMuted", "locale"})
    EXPECT_TRUE(ev[at].contains(key)) << key << " missing from " << ev[at].dump();
  EXPECT_EQ(ev[at]["GameStage"], 2);
  EXPECT_EQ(ev[at]["TransitionMode"], 0);
  EXPECT_EQ(ev[at]["locale"], "en");
}

}  // namespace
