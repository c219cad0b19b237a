// The monkey: random taps, drags, keys and button mashing from launch, then a person who must find
// the stage menu from wherever the monkey left the game. (tools/monkey.sh runs 20 seeds of two
// hours each; these are the bounded runs CI can afford.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <optional>
#include <set>

#include "RunSupport.h"
#include "support/Sanitized.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/Monkey.h"
#include "game/core/TransitionScript.h"

namespace {
namespace fs = std::filesystem;

using testsupport::kSanitized;

// Game seconds of monkey play per seed.
constexpr int kSeconds = kSanitized ? 60 : 180;

struct MonkeyRun {
  play::RunResult result;
  std::vector<nlohmann::json> monkey;  // the `monkey` events
  std::set<std::string> visited;
  int pointerLines = 0;                // press, move and release lines of the run's saved input
};

// The game as a process with every user folder, the home (photos go to its pictures folder)
// included, in a scratch folder.
MonkeyRun runMonkey(const std::vector<std::string>& args) {
  const auto home = play::scratchDir("monkey");
  std::vector<std::string> env =
      play::environmentWithout([](const std::string& name) { return name == "HOME" || name.starts_with("XDG_"); });
  env.push_back("HOME=" + home.string());
  env.push_back("XDG_DATA_HOME=" + (home / "data").string());
  env.push_back("XDG_CACHE_HOME=" + (home / "cache").string());
  env.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
  env.push_back("SDL_AUDIODRIVER=dummy");
  std::vector<std::string> argv = {SUGAR_BINARY, "--headless", "--monkey", "--events", (home / "events.jsonl").string(),
                                   "--save-input", (home / "input.txt").string()};
  argv.insert(argv.end(), args.begin(), args.end());
  MonkeyRun run;
  run.result = play::runProgram(argv, env);
  // The saved input holds whatever reached the game, the monkey's and its person's alike.
  std::ifstream input(home / "input.txt");
  for (std::string line; std::getline(input, line);)
    if (line.starts_with("press ") || line.starts_with("move ") || line.starts_with("release ")) ++run.pointerLines;
  for (auto& e : play::readEvents(home / "events.jsonl"))
    if (e["ev"] == "monkey") {
      if (e["phase"] == "played")
        for (auto& v : e["visited"]) run.visited.insert(v.get<std::string>());
      run.monkey.push_back(std::move(e));
    }
  fs::remove_all(home);
  return run;
}

void expectClean(const play::RunResult& r) {
  EXPECT_EQ(r.output.find("Sanitizer"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Assertion"), std::string::npos) << r.output;
}

// --- one seed: no crash, and the menu is found afterwards ---------------------------------------

class MonkeySeed : public ::testing::TestWithParam<int> {};

TEST_P(MonkeySeed, PlaysFromLaunchThenFindsTheStageMenu) {
  const int seed = GetParam();
  MonkeyRun run = runMonkey({"--seed", std::to_string(seed), "--seconds", std::to_string(kSeconds)});
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  expectClean(run.result);
  ASSERT_EQ(run.monkey.size(), 3u) << run.result.output;
  EXPECT_EQ(run.monkey[0]["phase"], "start");
  EXPECT_EQ(run.monkey[0]["seed"], seed);
  EXPECT_EQ(run.monkey[1]["phase"], "played");
  // It acted: its first spell (5 to 45 s, by the seed) may be short before a player takes over,
  // so count every kind of action, not taps alone.
  const nlohmann::json& played = run.monkey[1];
  EXPECT_GT(played["taps"].get<int>(), 0);
  EXPECT_GT(played["taps"].get<int>() + played["drags"].get<int>() + played["keys"].get<int>(), 40);
  EXPECT_EQ(run.monkey[2]["phase"], "menu");
  EXPECT_LT(run.monkey[2]["seconds"].get<double>(), 120.0);
  // From launch the splash leads on to the title by itself. (Whether the monkey gets further in a
  // few minutes depends on the seed: it may cover the title with H and sit in its quit popup.)
  EXPECT_TRUE(run.visited.count("Splash"));
  EXPECT_TRUE(run.visited.count("TitleScene"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeySeed, ::testing::Range(1, 21));

// --- across seeds: every scene, popup and panel -------------------------------------------------

TEST(Monkey, AFewSeedsTogetherReachEveryScenePopupAndPanel) {
  const std::vector<int> seeds = {1, 3, 5, 8};
  std::vector<std::future<MonkeyRun>> runs;
  for (int seed : seeds)
    runs.push_back(std::async(std::launch::async, [seed] {
      return runMonkey({"--seed", std::to_string(seed), "--seconds", std::to_string(kSanitized ? 240 : 600)});
    }));
  std::set<std::string> all;
  for (auto& f : runs) {
    MonkeyRun run = f.get();
    EXPECT_EQ(run.result.status, 0) << run.result.output;
    all.insert(run.visited.begin(), run.visited.end());
  }
  for (const char* want : {"Splash", "TitleScene", "Menu1Scene", "MainGameScene", "result", "photo",
                           "popup:PopupExitScript", "popup:PopupSetScript", "popup:PopupStoreExitScript"})
    EXPECT_TRUE(all.count(want)) << want << " never seen";
}

// --- the person after the monkey ------------------------------------------------------------------

class MonkeyPerson : public ::testing::TestWithParam<const char*> {};

TEST_P(MonkeyPerson, FindsTheMenuFromEachStartingScene) {
  // Hardly any monkey: the person starts close to where the game starts. Every scene carries
  // copies of the lasting services, so each one started on its own can change scenes. Without a
  // pointer the way back goes by the focus and the back key: nothing pressed, moved or released.
  const std::string input = GetParam();
  for (const char* scene : {"Splash", "TitleScene", "Menu1Scene", "MainGameScene"}) {
    SCOPED_TRACE(scene);
    MonkeyRun run = runMonkey({"--scene", scene, "--seconds", "1", "--seed", "4", "--autoplay-input", input});
    EXPECT_EQ(run.result.status, 0) << run.result.output;
    ASSERT_FALSE(run.monkey.empty());
    EXPECT_EQ(run.monkey.back()["phase"], "menu") << run.result.output;
    if (input != "pointer") {
      EXPECT_EQ(run.pointerLines, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, MonkeyPerson, ::testing::Values("pointer", "keyboard", "controller"));

// Sets HOME and the XDG folders to a scratch folder for an in-process session; puts them back.
struct ScratchHome {
  fs::path root = play::scratchDir("monkey-home");
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  ScratchHome() {
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"}) {
      const char* old = std::getenv(name);
      saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      ::setenv(name, (root / name).c_str(), 1);
    }
  }
  ~ScratchHome() {
    for (auto& [name, value] : saved) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
    fs::remove_all(root);
  }
};

TEST(Monkey, ThePersonUncoversATitleWhoseQuitPopupOpenedBehindTheCover) {
  // H covers the title; Escape then opens the quit popup behind the cover, where no button can be
  // seen and S does nothing while the popup holds the title. The back key closes the popup first.
  ScratchHome home;
  app::Options o;
  o.headless = true;
  o.seed = 3;
  app::GameSession s(o);
  std::string error;
  ASSERT_TRUE(s.start(error)) << error;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) s.frame();
  };
  auto key = [&](engine::Key k) {
    s.input().pressKey(k);
    frames(1);
    s.input().releaseKey(k);
    frames(1);
  };
  for (int i = 0; i < 600 && s.world().presentSceneName() != "TitleScene"; ++i) frames(1);
  ASSERT_EQ(s.world().presentSceneName(), "TitleScene");
  frames(60);
  key(engine::Key::H);
  frames(120);
  key(engine::Key::Escape);
  frames(10);
  const auto* cover = game::TransitionScript::Instance();
  ASSERT_TRUE(cover);
  ASSERT_EQ(cover->TransitionMode, 1);
  ASSERT_NE(app::Monkey::describeScreen(s).find("popup:PopupExitScript"), std::string::npos)
      << app::Monkey::describeScreen(s);
  EXPECT_TRUE(app::Monkey::tappableButtons(s).empty()) << app::Monkey::describeScreen(s);

  app::Monkey person(1, 0);
  EXPECT_EQ(person.findTheMenu(s, 120), "");
  EXPECT_EQ(s.world().presentSceneName(), "Menu1Scene");
}

TEST(Monkey, WhereNoWayLeadsToTheMenuItSaysWhereItIsStuckAndWhatIsOnScreen) {
  // The engine's demo scene has no way to the stage menu.
  MonkeyRun run = runMonkey({"--scene", "Demo", "--seconds", "1"});
  EXPECT_EQ(run.result.status, 1);
  expectClean(run.result);
  EXPECT_NE(run.result.output.find("stuck in Demo"), std::string::npos) << run.result.output;
  EXPECT_NE(run.result.output.find("buttons in view"), std::string::npos) << run.result.output;
  ASSERT_FALSE(run.monkey.empty());
  EXPECT_EQ(run.monkey.back()["phase"], "stuck");
  EXPECT_EQ(run.monkey.back()["scene"], "Demo");
}

// --- the command line ---------------------------------------------------------------------------

TEST(Monkey, CommandLine) {
  auto parse = [](std::vector<const char*> args) {
    args.insert(args.begin(), "sugarspin");
    return app::parseCommandLine(static_cast<int>(args.size()), args.data());
  };
  auto plain = parse({"--monkey", "--seed", "9"});
  ASSERT_EQ(plain.error, "");
  EXPECT_TRUE(plain.options.monkey);
  EXPECT_EQ(plain.options.seconds, 7200);  // two hours unless told otherwise
  EXPECT_EQ(parse({"--seconds", "90", "--monkey"}).options.seconds, 90);
  EXPECT_EQ(parse({"--headless"}).options.seconds, 30);
  EXPECT_NE(parse({"--monkey", "--autoplay"}).error, "");
  EXPECT_NE(parse({"--script", "s.txt", "--monkey"}).error, "");
  EXPECT_NE(std::string(app::usageText()).find("--monkey"), std::string::npos);
}

}  // namespace

// --- without a pointer: keys or a controller's buttons only ----------------------------------

class MonkeyKeys : public ::testing::TestWithParam<const char*> {};

TEST_P(MonkeyKeys, MashesOnlyKeysThroughTheFocusAndGetsEverywhere) {
  // Two minutes of game time in every build: a seed plays the same in each, and this one reaches
  // the day and its popup by either input.
  MonkeyRun run = runMonkey({"--seed", "4", "--seconds", "120", "--autoplay-input", GetParam()});
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  expectClean(run.result);
  ASSERT_EQ(run.monkey.size(), 3u) << run.result.output;
  const nlohmann::json& played = run.monkey[1];
  EXPECT_EQ(played["taps"].get<int>(), 0);
  EXPECT_EQ(played["drags"].get<int>(), 0);
  EXPECT_GT(played["keys"].get<int>(), 100);
  EXPECT_EQ(run.monkey[2]["phase"], "menu");
  // Neither the play nor the way back to the menu touched the screen.
  EXPECT_EQ(run.pointerLines, 0);
  for (const char* want : {"Menu1Scene", "MainGameScene", "popup:PopupExitScript", "photo"})
    EXPECT_TRUE(run.visited.count(want)) << want << " never seen";
}

INSTANTIATE_TEST_SUITE_P(Inputs, MonkeyKeys, ::testing::Values("keyboard", "controller"));
