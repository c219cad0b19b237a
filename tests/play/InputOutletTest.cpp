// Injected input sent through an outlet (a page's browser touch route, --play-through's file)
// leaves the game: each frame's events go out once, in order, at the start of the next frame,
// and the game itself sees none of them until they come back through the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "RunSupport.h"
#include "app/Autoplayer.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"

namespace {
namespace fs = std::filesystem;
using Event = engine::Input::Event;

// A headless session of the title with this test process's folders in a scratch home (each
// test runs in its own process).
struct TitleSession {
  fs::path root = play::scratchDir("outlet");
  app::GameSession session{[] {
    app::Options o;
    o.headless = true;
    o.scene = "TitleScene";
    o.seed = 3;
    return o;
  }()};

  TitleSession() {
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
      ::setenv(name, (root / name).string().c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    EXPECT_TRUE(session.start(error)) << error;
  }
  ~TitleSession() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // The built-in player acts before each of `frames` frames, as a page or the desktop runs it.
  void play(int frames) {
    app::Autoplayer player("good", -1, 1, 3);
    for (int i = 0; i < frames && !session.finished(); ++i) {
      player.tick(session);
      session.frame();
    }
  }
};

TEST(InputOutlet, AFramesInputGoesOutOnceInOrderAtTheStartOfTheNext) {
  TitleSession t;
  std::vector<std::vector<Event>> sent;
  t.session.sendInputThrough([&](const std::vector<Event>& events) { sent.push_back(events); });
  t.session.input().press({10, 20}, 1);
  t.session.input().move({30, 40}, 1);
  t.session.input().release(1);
  EXPECT_TRUE(sent.empty()) << "nothing goes out before the frame";
  t.session.frame();
  ASSERT_EQ(sent.size(), 1u);
  const std::vector<Event> expected = {{Event::Press, {10, 20}, 1}, {Event::Move, {30, 40}, 1}, {Event::Release, {}, 1}};
  ASSERT_EQ(sent[0].size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(sent[0][i].kind, expected[i].kind) << i;
    EXPECT_EQ(sent[0][i].finger, expected[i].finger) << i;
    if (expected[i].kind != Event::Release) {
      EXPECT_EQ(sent[0][i].position.x, expected[i].position.x) << i;
      EXPECT_EQ(sent[0][i].position.y, expected[i].position.y) << i;
    }
  }
  t.session.frame();
  EXPECT_EQ(sent.size(), 1u) << "a frame without input sends nothing";
}

// The player's taps on the title's start control go out and nowhere else: the game stays on the
// title, where the same player without an outlet reaches the stage menu.
TEST(InputOutlet, ThePlayersTapsReachTheGameOnlyWithoutAnOutlet) {
  int pressesSent = 0;
  {
    TitleSession t;
    t.session.sendInputThrough([&](const std::vector<Event>& events) {
      for (const Event& e : events) pressesSent += e.kind == Event::Press;
    });
    t.play(600);
    EXPECT_EQ(t.session.world().presentSceneName(), "TitleScene");
  }
  EXPECT_GT(pressesSent, 0);
  TitleSession direct;
  direct.play(600);
  EXPECT_NE(direct.session.world().presentSceneName(), "TitleScene");
}

}  // namespace
