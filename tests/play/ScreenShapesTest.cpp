// The day on every screen shape: the things a player must touch stay inside the visible area,
// the decoration guides are drawn where a touch reaches them, the spin band stays on the candy,
// and a screen that changes shape in the middle of a day keeps all of that.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "RunSupport.h"
#include "engine/platform/Image.h"
#include "engine/platform/PngCodec.h"

namespace {

using Json = nlohmann::json;

struct Shape {
  int w, h;
  const char* what;
};
const Shape kShapes[] = {
    {720, 1560, "a tall phone, 9:19.5"}, {1280, 1920, "the design's 2:3"}, {1200, 1600, "a tablet, 3:4"},
    {1200, 1200, "square"},              {1920, 1080, "desktop landscape, 16:9"},
};

std::string sizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }
void PrintTo(const Shape& s, std::ostream* out) { *out << sizeText(s.w, s.h) << " (" << s.what << ")"; }

// The spin counts a drag that goes down within this many design pixels of the screen's middle.
constexpr double kBandHalfWidth = 350;
double designScale(double w, double h) { return std::min(w / 1280, h / 1920); }

double centreX(const Json& where) { return where["x"].get<double>() + where["w"].get<double>() / 2; }

// While the candy spins, the sugar loop in the bowl and the turning chopsticks with their candy
// share one middle, and that middle is the middle of the spin band (the screen's).
void expectBandOnTheCandy(const std::vector<Json>& whereEvents, double screenWidth, double screenHeight) {
  const Json* loop = nullptr;
  const Json* candy = nullptr;
  for (const Json& e : whereEvents) {
    if (e["object"] == "SomLoopObject") loop = &e;
    if (e["object"] == "ImageChopsticks2") candy = &e;
  }
  ASSERT_TRUE(loop && candy) << "no spin band objects reported";
  EXPECT_EQ((*loop)["onScreen"], true) << loop->dump();
  EXPECT_EQ((*candy)["onScreen"], true) << candy->dump();
  // The chopsticks rock a few degrees while they turn; their box moves a little with them.
  const double tolerance = std::max(8.0, 0.1 * (*loop)["w"].get<double>());
  EXPECT_NEAR(centreX(*loop), centreX(*candy), tolerance) << loop->dump() << "\n" << candy->dump();
  EXPECT_NEAR(centreX(*candy), screenWidth / 2, tolerance) << candy->dump();
  // The whole candy lies inside the band, so a swing across it always counts.
  const double half = kBandHalfWidth * designScale(screenWidth, screenHeight);
  EXPECT_GT((*candy)["x"].get<double>(), screenWidth / 2 - half) << candy->dump();
  EXPECT_LT(centreX(*candy) + (*candy)["w"].get<double>() / 2, screenWidth / 2 + half) << candy->dump();
}

// Every reported guide position lies on the screen and a touch where its guide is drawn reaches it.
void expectGuidesReachable(const std::vector<Json>& guideEvents) {
  for (const Json& e : guideEvents) {
    EXPECT_EQ(e["onScreen"], true) << e.dump();
    EXPECT_EQ(e["hits"], true) << e.dump();
  }
}

struct DayRun {
  int status = -1;
  std::string output;
  std::vector<Json> events;
};

// A script on the day of stage 4 at that window size. Nothing is drawn (layout and touches are
// the same; tools/screen_shapes.sh records these runs with pictures to look at).
DayRun runDay(const std::string& name, const std::string& script, int w, int h) {
  DayRun run;
  const auto dir = play::scratchDir(name);
  play::writeFile(dir / "script.txt", script);
  auto r = play::runGame({"--headless", "--scene", "MainGameScene", "--stage", "4", "--window", sizeText(w, h),
                          "--script", (dir / "script.txt").string(), "--events", (dir / "events.jsonl").string()});
  run.status = r.status;
  run.output = r.output;
  run.events = play::readEvents(dir / "events.jsonl");
  std::filesystem::remove_all(dir);
  return run;
}

std::vector<Json> eventsOf(const std::vector<Json>& events, const std::string& kind) {
  std::vector<Json> out;
  for (const Json& e : events)
    if (e["ev"] == kind) out.push_back(e);
  return out;
}

// The exit and camera buttons hang from the stand's frame (the design area), not from the screen's
// far corner: their top-left corners lie within the frame's top-left corner at every shape.
void expectBesideTheFrame(const Json& where, int w, int h) {
  const double scale = std::min(w / 1280.0, h / 1920.0);
  const double left = (w - 1280 * scale) / 2, top = (h - 1920 * scale) / 2;
  EXPECT_GE(where["x"].get<double>(), left - 1) << where.dump();
  EXPECT_LE(where["x"].get<double>(), left + 360 * scale) << where.dump();
  EXPECT_GE(where["y"].get<double>(), top - 1) << where.dump();
  EXPECT_LE(where["y"].get<double>(), top + 60 * scale) << where.dump();
}

bool isCornerButton(const Json& where) { return where["object"] == "btnExit" || where["object"] == "CameraButton0"; }

// Every touchable thing of the day lies on the screen and a touch at its middle reaches it: the
// interface buttons while the goods panel is open, the sugar bins and the deal-again button once
// the goods are chosen (the panel covers them before).
TEST(ScreenShapes, TheDaysTouchableObjectsAreOnScreenAndUnobscuredAtEveryShape) {
  const char* panelOpen[] = {"Chopsticks", "btnExit", "CameraButton0"};
  const char* goodsChosen[] = {"Sugar1", "Sugar2", "Sugar3", "Sugar4", "Sugar5", "SugarReroll", "btnExit", "CameraButton0"};
  const auto dir = play::scratchDir("shapes");
  std::string steps = "until gameState value=GOODSSELECT 30\nwait 1\n";
  for (const char* o : panelOpen) steps += std::string("where ") + o + "\n";
  // Stage 0 hides its first goods button; the other four show.
  for (int i = 1; i < 5; ++i) steps += "where btnSelect" + std::to_string(i) + "\n";
  steps += "button btnSelect1\nuntil gameState value=STAY 10\nwait 2\n";
  for (const char* o : goodsChosen) steps += std::string("where ") + o + "\n";
  play::writeFile(dir / "where.txt", steps);
  for (auto [w, h, what] : kShapes) {
    SCOPED_TRACE(sizeText(w, h) + ", " + what);
    const auto events = dir / ("events" + sizeText(w, h) + ".jsonl");
    auto r = play::runGame({"--headless", "--scene", "MainGameScene", "--window", sizeText(w, h), "--events",
                            events.string(), "--script", (dir / "where.txt").string()});
    ASSERT_EQ(r.status, 0) << r.output;
    int seen = 0;
    for (auto& e : play::readEvents(events)) {
      if (e["ev"] != "where") continue;
      ++seen;
      EXPECT_EQ(e["onScreen"], true) << e.dump();
      EXPECT_EQ(e["reaches"], true) << "something lies over it: " << e.dump();
      EXPECT_GT(e["w"].get<double>(), 0) << e.dump();
      if (isCornerButton(e)) expectBesideTheFrame(e, w, h);
    }
    EXPECT_EQ(seen, 15) << "a where step reported nothing";
  }
  std::filesystem::remove_all(dir);
}

// Every popup's card lies wholly inside the screen at every shape: the stage menu's settings and
// quit popups, the day's leave-the-shop popup, the result panel with its button, and the photo
// panel with its buttons. A card scaled with the screen's width alone runs off the top and bottom
// of a landscape screen.
TEST(ScreenShapes, EveryPopupLiesInsideTheScreenAtEveryShape) {
  const auto dir = play::scratchDir("popups");
  struct Run {
    const char* scene;
    std::string steps;
    std::vector<std::string> cards;
  };
  const Run runs[] = {
      {"Menu1Scene",
       "wait 2\nbutton btnSetting\nwait 1\nwhere PopupSet/Card\nkey escape\nwait 1\nkey escape\nwait 1\n"
       "where PopupExit/ImagePopup\n",
       {"PopupSet/Card", "PopupExit/ImagePopup"}},
      {"MainGameScene",
       "wait 4\nkey escape\nwait 1\nwhere PopupExit/ImagePopup\nkey escape\nwait 1\n"
       "play good\nuntil resultVerdicts 400\nplay off\nwait 2\n"
       "where ResultObject/Board/Card\nwhere ResultObject/ResultCanvas/btnMainMenu\n"
       "button CameraButton0\nwait 2\nwhere PhotoPanel/Photo\nwhere PhotoPanel/Buttons\n",
       {"PopupExit/ImagePopup", "ResultObject/Board/Card", "ResultObject/ResultCanvas/btnMainMenu", "PhotoPanel/Photo",
        "PhotoPanel/Buttons"}},
  };
  for (const Run& run : runs) {
    play::writeFile(dir / (std::string(run.scene) + ".txt"), run.steps);
    for (auto [w, h, what] : kShapes) {
      SCOPED_TRACE(std::string(run.scene) + " at " + sizeText(w, h) + ", " + what);
      const auto events = dir / (std::string(run.scene) + sizeText(w, h) + ".jsonl");
      auto r = play::runGame({"--headless", "--scene", run.scene, "--window", sizeText(w, h), "--events",
                              events.string(), "--script", (dir / (std::string(run.scene) + ".txt")).string()});
      ASSERT_EQ(r.status, 0) << r.output;
      const auto where = eventsOf(play::readEvents(events), "where");
      ASSERT_EQ(where.size(), run.cards.size());
      for (size_t i = 0; i < where.size(); ++i) {
        const Json& e = where[i];
        SCOPED_TRACE(run.cards[i]);
        const double x = e["x"].get<double>(), y = e["y"].get<double>();
        EXPECT_GT(e["w"].get<double>(), 0) << e.dump();
        EXPECT_GE(x, -0.5) << e.dump();
        EXPECT_GE(y, -0.5) << e.dump();
        EXPECT_LE(x + e["w"].get<double>(), w + 0.5) << e.dump();
        EXPECT_LE(y + e["h"].get<double>(), h + 0.5) << e.dump();
      }
    }
  }
  std::filesystem::remove_all(dir);
}

// The spin is measured on the design area: the same swipes, given in design pixels (the script
// maps them onto the screen as the camera draws the stand), grow the candy by the same steps on
// a small window, a tall phone, a landscape desktop and the design screen itself.
TEST(ScreenShapes, TheSameSwipesGrowTheCandyByTheSameStepsAtEveryWindowSize) {
  std::string script =
      "until gameState value=GOODSSELECT 30\nwait 0.6\nbutton btnSelect4\n"
      "until gameState value=STAY guide=sugar 5\nwait 0.5\ntouch Sugar2\n"
      "until gameState value=STAY guide=chopsticks 20\ntouch Chopsticks\n"
      "until gameState value=STAY guide=make 10\n";
  // Five swipes of 660 design pixels, inside the band: 3300 pixels make three steps.
  for (int i = 0; i < 5; ++i) script += i % 2 ? "drag 970 960 310 960 0.3\n" : "drag 310 960 970 960 0.3\n";
  script += "state\n";
  const std::pair<int, int> sizes[] = {{1280, 1920}, {640, 960}, {720, 1560}, {1920, 1080}};
  for (auto [w, h] : sizes) {
    SCOPED_TRACE(sizeText(w, h));
    DayRun run = runDay("spin" + sizeText(w, h), script, w, h);
    ASSERT_EQ(run.status, 0) << run.output;
    int steps = 0;
    bool spinning = false;
    for (const Json& e : run.events) {
      if (e["ev"] == "gameState") spinning = e["value"] == "STAY" && e["guide"] == "make";
      if (e["ev"] == "state") break;
      steps += spinning && e["ev"] == "sound" && e["clip"] == "snd08" && e["op"] == "play";
    }
    EXPECT_EQ(steps, 3);
  }
}

// One shape per test, so that the runs go side by side.
class EveryShape : public testing::TestWithParam<Shape> {};

// The first customer of stage 4 orders a candy with several decoration stages. The built-in player
// makes it; every guide position it meets is checked as it opens, and once more when its guide
// effect shows.
TEST_P(EveryShape, TheGuidesAreTouchableWhereDrawnAndTheSpinBandIsOnTheCandy) {
  const auto [w, h, what] = GetParam();
  SCOPED_TRACE(sizeText(w, h) + ", " + what);
  const std::string script =
      "play good\nguides\n"
      "until gameState value=STAY guide=make 60\nwait 0.5\n"
      "where SomLoopObject\nwhere MainGame/BsomObject/ImageChopsticks2\n"
      "until gameState value=GIVE 60\n";
  DayRun run = runDay("shape" + sizeText(w, h), script, w, h);
  ASSERT_EQ(run.status, 0) << run.output;

  expectBandOnTheCandy(eventsOf(run.events, "where"), w, h);
  const auto guides = eventsOf(run.events, "guide");
  expectGuidesReachable(guides);
  std::set<std::string> positions, stages;
  bool effectSeen = false;
  for (const Json& g : guides) {
    positions.insert(g["object"].get<std::string>());
    stages.insert(g["stage"].get<std::string>());
    effectSeen = effectSeen || g["effect"] == true;
  }
  // Which candy is ordered follows the seeded draws; each of stage 4's has a reshaping, a topping
  // and the hand-over, with positions spread over the candy.
  EXPECT_GE(stages.size(), 4u);
  EXPECT_TRUE(stages.count("Base") && stages.count("Modify1") && stages.count("Topping1") && stages.count("Finish"));
  EXPECT_GE(positions.size(), 6u);
  EXPECT_TRUE(effectSeen) << "no guide effect showed";
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, EveryShape, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<Shape>& shape) {
                           return "s" + sizeText(shape.param.w, shape.param.h);
                         });

// The screen changes shape four times in one day: portrait → landscape while the goods panel is
// open, → square while the candy spins, → a tall phone while it is decorated, → back to the
// design's portrait at the hand-over. After each change the stand's touchable objects are on
// screen and the guides reachable; the built-in player, tapping what it sees, still finishes the
// day and goes back to the menu.
TEST(ScreenShapes, ResizingDuringADayKeepsTheStandOnScreenAndTouchable) {
  const char* objects[] = {"Sugar1", "Sugar5", "SugarReroll", "Chopsticks", "btnExit", "CameraButton0"};
  std::string whereAll;
  for (const char* o : objects) whereAll += std::string("where ") + o + "\n";
  const std::string script = "play good\nguides\n"
                             "until gameState value=GOODSSELECT 30\nresize 1920x1080\nwait 0.5\n" +
                             whereAll + "where btnSelect1\nwhere btnSelect4\n" +
                             "until gameState value=STAY guide=make 60\nresize 1200x1200\nwait 0.3\n"
                             "where SomLoopObject\nwhere MainGame/BsomObject/ImageChopsticks2\n" +
                             whereAll +
                             "until gameState value=DECO 60\nresize 720x1560\nguides\n" + whereAll +
                             "until gameState value=GIVE 60\nresize 1280x1920\n" + whereAll +
                             "until scene name=Menu1Scene 300\n";
  DayRun run = runDay("resizes", script, 1280, 1920);
  ASSERT_EQ(run.status, 0) << run.output;

  // The events between one resize and the next belong to that shape.
  const std::pair<int, int> expected[] = {{1920, 1080}, {1200, 1200}, {720, 1560}, {1280, 1920}};
  int shape = -1;
  std::vector<Json> where[4], guides[4];
  for (const Json& e : run.events) {
    if (e["ev"] == "resize") {
      ++shape;
      ASSERT_LT(shape, 4);
      EXPECT_EQ(e["w"].get<double>(), expected[shape].first);
      EXPECT_EQ(e["h"].get<double>(), expected[shape].second);
    } else if (shape >= 0 && e["ev"] == "where") {
      where[shape].push_back(e);
    } else if (shape >= 0 && e["ev"] == "guide") {
      guides[shape].push_back(e);
    }
  }
  ASSERT_EQ(shape, 3) << "not every resize happened";
  const size_t whereCounts[] = {8, 8, 6, 6};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(sizeText(expected[i].first, expected[i].second));
    EXPECT_EQ(where[i].size(), whereCounts[i]);
    for (const Json& e : where[i]) {
      EXPECT_EQ(e["onScreen"], true) << e.dump();
      EXPECT_GT(e["w"].get<double>(), 0) << e.dump();
      // The buttons follow the frame to its new place on the screen, and nothing covers them.
      if (isCornerButton(e)) {
        expectBesideTheFrame(e, expected[i].first, expected[i].second);
        EXPECT_EQ(e["reaches"], true) << e.dump();
      }
    }
    expectGuidesReachable(guides[i]);
  }
  expectBandOnTheCandy(where[1], 1200, 1200);
  // The decoration was played at the tall phone's shape: its positions were met there.
  EXPECT_GE(guides[2].size(), 6u);
  EXPECT_FALSE(eventsOf(run.events, "judged").empty());
}

// Drawn: a screen made wider or squarer than it was opened draws its whole new area, the booth's
// sides out to the screen's edges as a screen opened at that shape does (a picture buffer kept at
// the first size would leave the right side black or noisy).
TEST(ScreenShapes, AResizedDrawnScreenIsDrawnToItsEdges) {
  const auto dir = play::scratchDir("drawnresize");
  auto record = [&](const std::string& name, const std::string& window, const std::string& script) {
    play::writeFile(dir / (name + ".txt"), script);
    auto r = play::runGame({"--headless", "--scene", "MainGameScene", "--window", window, "--record",
                            (dir / name).string(), "--script", (dir / (name + ".txt")).string()});
    EXPECT_EQ(r.status, 0) << r.output;
  };
  // The opening curtain has gone after 1.6 s; the customer walking in is hidden behind the sides.
  record("resized", "1280x1920", "wait 0.1\nresize 1920x1080\nwait 1.6\nshot wide\nresize 1200x1200\nwait 0.1\nshot square\n");
  record("wide", "1920x1080", "wait 1.7\nshot wide\n");
  record("square", "1200x1200", "wait 1.8\nshot square\n");
  const std::tuple<const char*, int, int> shots[] = {{"wide", 1920, 1080}, {"square", 1200, 1200}};
  for (auto [name, w, h] : shots) {
    SCOPED_TRACE(name);
    auto resized = engine::loadPng(dir / "resized" / (std::string(name) + ".png"), 3);
    auto opened = engine::loadPng(dir / name / (std::string(name) + ".png"), 3);
    ASSERT_TRUE(resized && opened);
    ASSERT_EQ(resized->width(), w);
    ASSERT_EQ(resized->height(), h);
    for (int y : {h / 4, h / 2, h * 3 / 4, h - 10})
      for (int x : {10, 60, w - 61, w - 11}) {
        const uint8_t* p = resized->pixel(x, y);
        const uint8_t* q = opened->pixel(x, y);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], q[c], 6) << "at x " << x << ", y " << y;
      }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
