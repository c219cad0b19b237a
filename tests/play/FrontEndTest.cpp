// The front end as a player meets it, whole process and headless: the splash, the title and the
// stage menu driven by their own scene data (buttons, animation events, the transition's cover),
// the stage buttons against the start button, the quit confirmation and the settings popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "RunSupport.h"

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;
using Events = std::vector<Json>;

// From launch to the stage menu by the title's start control, the cover open again.
const char* kToMenu =
    "until scene name=TitleScene 10\n"
    "wait 1\n"
    "button NextScene\n"
    "until scene name=Menu1Scene 10\n"
    "until transition kind=OPEN phase=end 5\n";

struct GameRun {
  play::RunResult result;
  Events events;
};

// Runs the game from launch with `steps` as its script; `record` also draws the screens.
GameRun runSteps(const std::string& name, const std::string& steps, bool record = false) {
  const fs::path dir = play::scratchDir(name);
  play::writeFile(dir / "steps.txt", steps);
  std::vector<std::string> args = {"--headless", "--script", (dir / "steps.txt").string()};
  if (record) {
    args.insert(args.end(), {"--record", (dir / "rec").string()});
  } else {
    args.insert(args.end(), {"--events", (dir / "events.jsonl").string()});
  }
  GameRun run;
  run.result = play::runGame(args);
  run.events = play::readEvents(record ? dir / "rec" / "events.jsonl" : dir / "events.jsonl");
  if (record) {
    // The picture taken at each scene's start, by scene name.
    for (auto& e : fs::directory_iterator(dir / "rec"))
      if (e.path().extension() == ".png") {
        const auto size = play::pngSize(e.path());
        Json shot = {{"ev", "png"}, {"file", e.path().filename().string()}, {"w", size.first}, {"h", size.second}};
        run.events.push_back(shot);
      }
  }
  fs::remove_all(dir);
  return run;
}

bool has(const Json& e, const Json& fields) {
  for (auto& [k, v] : fields.items())
    if (!e.contains(k) || e[k] != v) return false;
  return true;
}

// Index of the first event at or after `from` with those fields; -1 when there is none.
long find(const Events& events, const Json& fields, long from = 0) {
  for (size_t i = static_cast<size_t>(std::max(0L, from)); i < events.size(); ++i)
    if (has(events[i], fields)) return static_cast<long>(i);
  return -1;
}

std::vector<std::string> valuesOf(const Events& events, const std::string& kind, const std::string& key) {
  std::vector<std::string> out;
  for (const Json& e : events)
    if (e.value("ev", "") == kind && e.contains(key)) out.push_back(e[key].is_string() ? e[key].get<std::string>() : e[key].dump());
  return out;
}

const Json* last(const Events& events, const Json& fields) {
  for (auto it = events.rbegin(); it != events.rend(); ++it)
    if (has(*it, fields)) return &*it;
  return nullptr;
}

// The centre x of the last `where` record of an object.
double whereCentreX(const Events& events, const std::string& object, int nth = 0) {
  for (const Json& e : events)
    if (has(e, {{"ev", "where"}, {"object", object}}) && nth-- == 0) return e["x"].get<double>() + e["w"].get<double>() / 2;
  return -1;
}

TEST(FrontEnd, SplashThenTitleThenTheMenuByTheScenesOwnMessages) {
  GameRun run = runSteps("front-flow", kToMenu, true);
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  const Events& ev = run.events;

  EXPECT_EQ(valuesOf(ev, "scene", "name"), (std::vector<std::string>{"Splash", "TitleScene", "Menu1Scene"}));
  // The splash's frames, hold and fade take about three seconds of game time.
  const long title = find(ev, {{"ev", "scene"}, {"name", "TitleScene"}});
  ASSERT_GE(title, 0);
  EXPECT_NEAR(ev[title]["t"].get<double>(), 3.0, 0.3);
  EXPECT_GT(find(ev, {{"ev", "sound"}, {"op", "play"}, {"channel", "music"}, {"clip", "intro"}}, title), title);

  // The start control plays both exit animations; the canvas's animation event, not the button,
  // asks for the curtain into the menu.
  const long press = find(ev, {{"ev", "message"}, {"object", "TitleManager"}, {"name", "NextScene"}}, title);
  ASSERT_GT(press, title);
  const long moveMenu = find(ev, {{"ev", "anim"}, {"object", "Title"}, {"state", "MoveMenu"}}, press);
  const long moveCanvas = find(ev, {{"ev", "anim"}, {"object", "Canvas"}, {"state", "MoveCanvas"}}, press);
  EXPECT_GT(moveMenu, press);
  EXPECT_GT(moveCanvas, press);
  const long event = find(ev, {{"ev", "message"}, {"object", "Canvas"}, {"name", "setAniEnd"},
                               {"text", "func/transition/close/Menu1Scene"}}, press);
  ASSERT_GT(event, moveCanvas);
  const long close = find(ev, {{"ev", "transition"}, {"kind", "CLOSE"}, {"phase", "start"}, {"scene", "Menu1Scene"}});
  EXPECT_GT(close, event);
  EXPECT_EQ(ev[close]["TKind"], 0);
  // Nothing before the event asked for a scene change: the exit animations are seen to the end.
  EXPECT_EQ(find(ev, {{"ev", "transition"}, {"phase", "start"}}, press), close);

  // The menu arrives covered, opens, and only then starts its music.
  const long menu = find(ev, {{"ev", "scene"}, {"name", "Menu1Scene"}});
  const long open = find(ev, {{"ev", "transition"}, {"kind", "OPEN"}, {"phase", "end"}}, menu);
  ASSERT_GT(open, menu);
  EXPECT_GE(find(ev, {{"ev", "sound"}, {"op", "play"}, {"channel", "music"}, {"clip", "menu"}}, menu), open);
  // The menu's buttons slide in and their animation's end starts the start button's pulse.
  EXPECT_GT(find(ev, {{"ev", "message"}, {"name", "setAniEnd"}, {"text", "nextani/btnStartGame/pulse"}}, menu), menu);
  EXPECT_GT(find(ev, {{"ev", "anim"}, {"object", "btnStartGame"}, {"state", "pulse"}}, menu), menu);
  // Each scene's first screen is drawn at the design size.
  for (const std::string scene : {"Splash", "TitleScene", "Menu1Scene"}) {
    bool drawn = false;
    for (const Json& e : ev)
      if (e.value("ev", "") == "png" && e["file"].get<std::string>().find("_scene_" + scene + ".png") != std::string::npos) {
        drawn = true;
        EXPECT_EQ(e["w"], 1280) << e["file"];
        EXPECT_EQ(e["h"], 1920) << e["file"];
      }
    EXPECT_TRUE(drawn) << scene;
  }
}

TEST(FrontEnd, TheSelectedStagesButtonStartsTheDayAnotherOneSelectsItsStage) {
  // Start on stage 0: straight into the day behind the curtain, the stage as it was.
  {
    GameRun run = runSteps("front-start", std::string(kToMenu) +
                                          "button btnStartGame\n"
                                          "until scene name=MainGameScene 5\n"
                                          "until orders 5\n");
    ASSERT_EQ(run.result.status, 0) << run.result.output;
    const long menu = find(run.events, {{"ev", "scene"}, {"name", "Menu1Scene"}});
    const long close = find(run.events, {{"ev", "transition"}, {"phase", "start"}, {"kind", "CLOSE"}}, menu);
    ASSERT_GT(close, menu);
    EXPECT_EQ(run.events[close]["scene"], "MainGameScene");
    EXPECT_EQ(run.events[close]["TKind"], 0);
    const Json* orders = last(run.events, {{"ev", "orders"}});
    ASSERT_NE(orders, nullptr);
    EXPECT_EQ((*orders)["stage"], 0);
  }
  // Another stage's button: the striped wipe, the menu again on that stage with its mark on that
  // button and the music running on; then the same button again starts that stage's day.
  GameRun run = runSteps("front-stage", std::string(kToMenu) +
                                        "where ImageSel\n"
                                        "button btnDirectMove3\n"
                                        "until scene name=Menu1Scene 5\n"
                                        "until transition kind=OPEN phase=end 5\n"
                                        "where ImageSel\n"
                                        "where StageName\n"
                                        "button btnDirectMove3\n"
                                        "until scene name=MainGameScene 5\n"
                                          "until orders 5\n");
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  const Events& ev = run.events;
  EXPECT_EQ(valuesOf(ev, "scene", "name"),
            (std::vector<std::string>{"Splash", "TitleScene", "Menu1Scene", "Menu1Scene", "MainGameScene"}));
  EXPECT_EQ(valuesOf(ev, "stage", "GameStage"), (std::vector<std::string>{"3"}));

  const long firstMenu = find(ev, {{"ev", "scene"}, {"name", "Menu1Scene"}});
  const long wipe = find(ev, {{"ev", "transition"}, {"phase", "start"}, {"kind", "CLOSE"}}, firstMenu);
  ASSERT_GT(wipe, firstMenu);
  EXPECT_EQ(ev[wipe]["scene"], "Menu1Scene");
  EXPECT_EQ(ev[wipe]["TKind"], 2);
  const long day = find(ev, {{"ev", "transition"}, {"phase", "start"}, {"kind", "CLOSE"}}, wipe + 1);
  ASSERT_GT(day, wipe);
  EXPECT_EQ(ev[day]["scene"], "MainGameScene");
  EXPECT_EQ(ev[day]["TKind"], 0);
  // The menu music started once, on the first arrival; the stage change left it running.
  const auto clips = valuesOf(ev, "sound", "clip");
  EXPECT_EQ(std::count(clips.begin(), clips.end(), "menu"), 1);
  const Json* orders = last(ev, {{"ev", "orders"}});
  ASSERT_NE(orders, nullptr);
  EXPECT_EQ((*orders)["stage"], 3);

  // The selection mark sits on the first button, then on the fourth; the stage's name is shown
  // in the middle of the screen over the row.
  EXPECT_NEAR(whereCentreX(ev, "ImageSel", 0), 640 - 2 * 240, 4);
  EXPECT_NEAR(whereCentreX(ev, "ImageSel", 1), 640 + 240, 4);
  EXPECT_NEAR(whereCentreX(ev, "StageName"), 640, 4);
}

TEST(FrontEnd, EscapeOnTheTitleOpensTheQuitConfirmationAndAgainClosesIt) {
  GameRun run = runSteps("front-escape",
                     "until scene name=TitleScene 10\n"
                     "wait 1\n"
                     "key escape\n"
                     "until popup kind=PopupExitScript open=true 2\n"
                     "where onConfirm\n"
                     "tap 640 1380\n"  // where the start control lies, under the popup
                     "wait 2\n"
                     "key escape\n"
                     "until popup kind=PopupExitScript open=false 2\n"
                     "button NextScene\n"
                     "until scene name=Menu1Scene 10\n");
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  const Events& ev = run.events;
  const long opened = find(ev, {{"ev", "popup"}, {"kind", "PopupExitScript"}, {"open", true}});
  const long closed = find(ev, {{"ev", "popup"}, {"kind", "PopupExitScript"}, {"open", false}}, opened);
  ASSERT_GT(opened, 0);
  ASSERT_GT(closed, opened);
  // The confirmation is on the screen.
  const Json* where = last(ev, {{"ev", "where"}, {"object", "onConfirm"}});
  ASSERT_NE(where, nullptr);
  EXPECT_EQ((*where)["onScreen"], true);
  // While it is open the title takes no press and its animations stand still.
  for (long i = opened + 1; i < closed; ++i) {
    EXPECT_NE(ev[i].value("ev", ""), "anim") << ev[i].dump();
    EXPECT_NE(ev[i].value("ev", ""), "transition") << ev[i].dump();
  }
  // Closed again, the start control works.
  EXPECT_GT(find(ev, {{"ev", "anim"}, {"object", "Canvas"}, {"state", "MoveCanvas"}}, closed), closed);
}

TEST(FrontEnd, TheHAndSKeysCoverAndUncoverTheTitle) {
  GameRun run = runSteps("front-keys",
                         "until scene name=TitleScene 10\n"
                         "wait 1\n"
                         "key h\n"
                         "until transition kind=CLOSE phase=end 3\n"
                         "key s\n"
                         "until transition kind=OPEN phase=end 3\n"
                         "button NextScene\n"
                         "until scene name=Menu1Scene 10\n");
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  const Events& ev = run.events;
  const long cover = find(ev, {{"ev", "transition"}, {"kind", "CLOSE"}, {"phase", "start"}});
  ASSERT_GE(cover, 0);
  EXPECT_EQ(ev[cover]["scene"], "");
  const long uncover = find(ev, {{"ev", "transition"}, {"kind", "OPEN"}, {"phase", "start"}}, cover);
  EXPECT_GT(uncover, cover);
  // Covering and uncovering changed no scene; the start control still leads on.
  EXPECT_GT(find(ev, {{"ev", "scene"}, {"name", "Menu1Scene"}}), uncover);
  EXPECT_EQ(valuesOf(ev, "scene", "name"), (std::vector<std::string>{"Splash", "TitleScene", "Menu1Scene"}));
}

TEST(FrontEnd, ConfirmingTheQuitConfirmationEndsTheGameWithStatusZero) {
  for (const std::string& where : {std::string("title"), std::string("menu")}) {
    const std::string reach = where == "title" ? "until scene name=TitleScene 10\nwait 1\n" : std::string(kToMenu);
    const std::string open = reach + "key escape\nuntil popup kind=PopupExitScript open=true 2\nbutton onConfirm\n";
    // The confirmation ends the game: a step after it finds no game left to run.
    GameRun ended = runSteps("front-quit-" + where, open + "wait 5\n");
    EXPECT_NE(ended.result.output.find("the game ended before this step"), std::string::npos)
        << where << ": " << ended.result.output;
    // And the game's own end is a clean one.
    GameRun clean = runSteps("front-quit-clean-" + where, open);
    EXPECT_EQ(clean.result.status, 0) << where << ": " << clean.result.output;
    EXPECT_EQ(clean.result.output.find("sugarspin:"), std::string::npos) << where << ": " << clean.result.output;
    EXPECT_EQ(find(clean.events, {{"ev", "popup"}, {"open", false}}), -1) << where;
  }
}

TEST(FrontEnd, TheSettingsSliderMutesTheEffectsAndTheSettingsShowItInTheReloadedMenu) {
  // Where the controls are on the screen.
  GameRun look = runSteps("front-settings-look", std::string(kToMenu) +
                                                 "button btnSetting\n"
                                                 "until popup kind=PopupSetScript open=true 2\n"
                                                 "where EffectSlider\n"
                                                 "where Handle\n"
                                                 "where LanguageDropdown\n");
  ASSERT_EQ(look.result.status, 0) << look.result.output;
  const Json* slider = last(look.events, {{"ev", "where"}, {"object", "EffectSlider"}});
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ((*slider)["onScreen"], true);
  EXPECT_EQ(last(look.events, {{"ev", "where"}, {"object", "LanguageDropdown"}})->value("onScreen", false), true);
  const double left = (*slider)["x"].get<double>();
  const double right = left + (*slider)["w"].get<double>();
  const double y = (*slider)["y"].get<double>() + (*slider)["h"].get<double>() / 2;
  // At the start the effects play at full volume: the knob at the right end.
  EXPECT_NEAR(whereCentreX(look.events, "Handle"), right, 4);

  // A press on the row left of the track (the speaker icon) moves the knob to 0.
  const std::string tap = "tap " + std::to_string(static_cast<int>(left - 90)) + " " + std::to_string(static_cast<int>(y)) + "\n";
  GameRun run = runSteps("front-settings", std::string(kToMenu) +
                                           "button btnSetting\n"
                                           "until popup kind=PopupSetScript open=true 2\n" + tap +
                                           "where Handle\n"
                                           "button btnExit\n"
                                           "until popup kind=PopupSetScript open=false 2\n"
                                           "button btnRightArrow\n"
                                           "until scene name=Menu1Scene 5\n"
                                           "wait 1\n"
                                           "button btnSetting\n"
                                           "until popup kind=PopupSetScript open=true 2\n"
                                           "where Handle\n"
                                           "key escape\n"
                                           "until popup kind=PopupSetScript open=false 2\n");
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  EXPECT_NEAR(whereCentreX(run.events, "Handle", 0), left, 4);
  // In the menu built anew (its slider starts full in the scene data), the settings show the
  // muted effects channel: the slider reached the sound service, and the popup reads it back.
  EXPECT_NEAR(whereCentreX(run.events, "Handle", 1), left, 4);
}

TEST(FrontEnd, ReducedMotionFromTheSettingsPopupTurnsEveryLaterSceneChangeIntoAFade) {
  GameRun run = runSteps("front-reduce-motion", std::string(kToMenu) +
                                                "button btnSetting\n"
                                                "until popup kind=PopupSetScript open=true 2\n"
                                                "button btnReduceMotion\n"
                                                "button btnExit\n"
                                                "until popup kind=PopupSetScript open=false 2\n"
                                                "play good\n"
                                                "until anim object=ResultObject state=open 300\n"
                                                "until scene name=Menu1Scene 30\n"
                                                "until transition kind=OPEN phase=end 5\n");
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  const int turnedOn = find(run.events, {{"ev", "setting"}, {"name", "ReduceMotion"}, {"on", true}});
  ASSERT_GE(turnedOn, 0);
  // Before it the title's curtain; after it, into the day and back, only fades.
  int before = 0, fades = 0;
  for (size_t i = 0; i < run.events.size(); ++i) {
    const Json& e = run.events[i];
    if (e.value("ev", "") != "transition" || e.value("phase", "") != "start") continue;
    if (static_cast<int>(i) < turnedOn) {
      ++before;
      EXPECT_NE(e["look"], "fade") << e.dump();
    } else {
      ++fades;
      EXPECT_EQ(e["look"], "fade") << e.dump();
    }
  }
  EXPECT_GT(before, 0);
  EXPECT_GE(fades, 4);  // into the day and back, each closing and opening
}

}  // namespace
