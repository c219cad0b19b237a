// A headless record draws only the frames it saves (scene and day-state pictures, photos), and
// those come out as a record that draws every frame makes them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "app/Autoplayer.h"
#include "app/GameSession.h"
#include "engine/platform/PngCodec.h"
#include "engine/render/Button.h"
#include "play/RunSupport.h"

// fontconfig's kept configuration is suppressed for the leak check by the shared test main.

namespace {

namespace fs = std::filesystem;

struct Recorded {
  std::map<std::string, engine::Image> pictures;  // by file name: the record's and the photo
  uint64_t framesDrawn = 0;
  int frames = 0;
};

// The GL driver leaks a little each time it is unloaded and loaded again: one hidden GL window
// kept to the end of the run holds it loaded across the two sessions below.
void keepGlLoaded() {
  static SDL_Window* kept = [] {
    // The driver picks its shader cache folder once; the homes below come and go.
    ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    return SDL_CreateWindow("kept", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  }();
  (void)kept;
}

// Plays 20 s of a day on a small screen, taking a photo at 6 s, into a fresh home.
Recorded recordDay(bool everyFrame) {
  keepGlLoaded();
  const fs::path home = play::scratchDir(everyFrame ? "record-every" : "record-saved");
  for (const char* name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
    ::setenv(name, (home / name).c_str(), 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  app::Options o;
  o.headless = true;
  o.scene = "MainGameScene";
  o.stage = 0;
  o.seed = 5;
  o.windowWidth = 240;
  o.windowHeight = 360;
  o.recordDir = (home / "rec").string();
  o.recordEveryFrame = everyFrame;
  Recorded out;
  {
    app::GameSession session(o);
    std::string error;
    EXPECT_TRUE(session.start(error)) << error;
    app::Autoplayer player("good", 0, 1, 5);
    bool photo = false;
    for (; out.frames < 20 * 60 && !session.finished(); ++out.frames) {
      if (!photo && session.world().clock().unscaledTime() > 6) {
        photo = true;
        engine::GameObject* camera = session.world().find("CameraButton0");
        EXPECT_NE(camera, nullptr);
        if (camera) {
          EXPECT_TRUE(camera->getComponent<engine::Button>()->click());
        }
      }
      player.tick(session);
      session.frame();
    }
    out.framesDrawn = session.framesDrawn();
  }
  for (const auto& e : fs::recursive_directory_iterator(home))
    if (e.path().extension() == ".png")
      if (auto image = engine::loadPng(e.path(), 3)) out.pictures.emplace(e.path().filename().string(), *image);
  fs::remove_all(home);
  return out;
}

// The mean difference of two pictures' channels (0–255), or 255 when their sizes differ.
double meanDifference(const engine::Image& a, const engine::Image& b) {
  if (a.width() != b.width() || a.height() != b.height()) return 255;
  double sum = 0;
  const auto& x = a.bytes();
  const auto& y = b.bytes();
  for (size_t i = 0; i < x.size(); ++i) sum += std::abs(int(x[i]) - int(y[i]));
  return sum / static_cast<double>(x.size());
}

TEST(RecordFrames, ARecordDrawsOnlyItsSavedFramesAndTheyLookAsWhenEveryFrameIsDrawn) {
  const Recorded every = recordDay(true);
  const Recorded saved = recordDay(false);
  ASSERT_EQ(every.frames, saved.frames);

  std::set<std::string> names, savedNames;
  for (const auto& [name, image] : every.pictures) names.insert(name);
  for (const auto& [name, image] : saved.pictures) savedNames.insert(name);
  EXPECT_EQ(savedNames, names);
  EXPECT_TRUE(names.count("QiriTempImage.png")) << "the photo was taken";
  EXPECT_GE(names.size(), 4u);

  // Every changed frame drawn, against one drawn frame a picture.
  EXPECT_GT(every.framesDrawn, 10 * saved.framesDrawn);
  EXPECT_LE(saved.framesDrawn, names.size());
  for (const auto& [name, image] : every.pictures) {
    auto other = saved.pictures.find(name);
    if (other == saved.pictures.end()) continue;
    // Textures that served other sizes before may be a size bucket apart: a little blur at edges.
    EXPECT_LT(meanDifference(image, other->second), 1.0) << name;
  }
}

}  // namespace
