// The splash: its frames, sound, hold and fade on the virtual clock, the title after it, a
// restart on each enabling, and missing frames.
#include <cmath>
#include <map>

#include "FrontWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/UIImage.h"
#include "game/frontend/Splash.h"

namespace {

using namespace fronttest;
using game::Splash;

// A splash object as the splash scene holds it: white logo image, its sound, the camera.
class SplashWorld : public FrontWorld {
 public:
  // The splash object is built switched off and is enabled last, so its first enabling finds the
  // image, sound and camera already set. With active false the enabling is left to the test, which
  // can then register services first.
  explicit SplashWorld(bool active = true) {
    root = world.createObject("Splash");
    root->setActive(false);
    image = world.createObject("Logo", root)->addComponent<engine::UIImage>();
    audio = world.createObject("SplashSound", root)->addComponent<engine::AudioSource>();
    audio->clip = "splash";
    audio->channelName = "splash";
    camera->backgroundColor = {0.867f, 0.937f, 1.0f, 1.0f};
    splash = root->addComponent<Splash>();
    splash->SplashImage = image;
    splash->SplashAudio = audio;
    splash->cam = camera;
    if (active) root->setActive(true);
  }

  GameObject* root = nullptr;
  engine::UIImage* image = nullptr;
  engine::AudioSource* audio = nullptr;
  Splash* splash = nullptr;
};

// When each picture first showed, the sound started, the fade began and the title scene arrived.
struct Timeline {
  // Keyed by picture path and written once for each picture, so a picture that comes back keeps
  // its first time. The empty path stands for no picture.
  std::map<std::string, double> shown;
  std::vector<std::pair<double, std::string>> changes;  // every change of picture
  // A value of -1 means the event has not been seen; play() also uses a negative title as its sign
  // to keep stepping.
  double sound = -1, fade = -1, title = -1;
  bool negative = false;
};

// Steps the world one frame at a time until the title scene arrives or the given seconds have
// passed, looking at the splash after each step. An event is therefore noted at the end of the
// frame in which it happened, which is why the tests compare times with a tolerance in frames.
Timeline play(SplashWorld& w, double seconds) {
  Timeline t;
  const double start = w.world.clock().time();
  const engine::Color white = engine::Color::white();
  while (w.world.clock().time() - start < seconds && t.title < 0) {
    w.step();
    const double now = w.world.clock().time() - start;
    // Tested before the image and camera are read, so the frame that arrives in the title scene
    // adds nothing to the splash's own records.
    if (w.world.presentSceneName() == "TitleScene") {
      t.title = now;
      break;
    }
    if (!t.shown.contains(w.image->sprite())) t.shown[w.image->sprite()] = now;
    if (t.changes.empty() || t.changes.back().second != w.image->sprite()) t.changes.emplace_back(now, w.image->sprite());
    if (t.sound < 0 && w.audio->channel()->state() == engine::AudioChannel::State::Playing) t.sound = now;
    // The logo is plain white until the fade, so the first other colour marks the fade's start.
    if (t.fade < 0 && !(w.image->color == white)) t.fade = now;
    const engine::Color c = w.image->color, bg = w.camera->backgroundColor;
    for (float channel : {c.r, c.g, c.b, c.a, bg.r, bg.g, bg.b})
      if (channel < 0) t.negative = true;
  }
  return t;
}

// Pictures follow each other at 30 a second after the start delay: picture 20 is due 20 / 30 =
// 0.667 s after it and picture 41 at 1.367 s. The last picture's own time ends at 42 / 30 = 1.4 s,
// and the hold is counted from there.
TEST(SplashTiming, FramesHoldAndFadeThenTheTitle) {
  SplashWorld w;
  EXPECT_EQ(w.image->transform().localScale.x, Splash::kImageScale);
  const Timeline t = play(w, 5.0);
  constexpr double frame = gametest::kFrame;

  EXPECT_NEAR(t.sound, Splash::kStartDelay, frame);
  EXPECT_NEAR(t.shown.at(Splash::framePath(0)), Splash::kStartDelay, frame);
  for (int i : {1, 10, 20, 41})
    EXPECT_NEAR(t.shown.at(Splash::framePath(i)), Splash::kStartDelay + i / 30.0, frame) << "frame " << i;
  // 41 is held 1/30 s and then 0.5 s; the fade lasts about a second.
  const double fadeStart = Splash::kStartDelay + 42 / 30.0 + Splash::kHoldSeconds;
  // The tolerance widens along the timeline: one frame for pictures and sound, one and a half for
  // the fade, two and a half for the title.
  EXPECT_NEAR(t.fade, fadeStart, 1.5 * frame);
  EXPECT_NEAR(t.title, fadeStart + Splash::kFadeSeconds, 2.5 * frame);
  EXPECT_FALSE(t.negative);
}

TEST(SplashTiming, TheFadeLowersLogoAndBackgroundToBlackAndKeepsTheBackgroundsAlpha) {
  SplashWorld w;
  // The logo's alpha and the background's blue are compared because both start at 1, so half a
  // second of fading brings each to about 0.5. The background's red starts at 0.867 and would read
  // lower.
  w.run(Splash::kStartDelay + 42 / 30.0 + Splash::kHoldSeconds + 0.5);  // halfway through the fade
  EXPECT_NEAR(w.image->color.a, 0.5f, 0.05f);
  EXPECT_NEAR(w.camera->backgroundColor.b, 0.5f, 0.05f);
  // About 0.9 s into the fade roughly a tenth is left, which is under the 0.15 limit, and the
  // title must not have arrived yet.
  w.run(0.4);
  ASSERT_NE(w.world.presentSceneName(), "TitleScene");
  EXPECT_EQ(w.camera->backgroundColor.a, 1.0f);
  EXPECT_LT(w.camera->backgroundColor.b, 0.15f);
  EXPECT_LT(w.image->color.a, 0.15f);
}

// A step takes the same amount from all logo channels and from the background's red, green and
// blue, stopping at zero. In the second case 0.15 turns the logo's green from 0.2 into 0.05 and
// its alpha from 0.05 into 0, while the background's alpha stays 0.5.
TEST(SplashTiming, FadeStepsStopAtZeroAndLeaveTheBackgroundsAlpha) {
  struct Case {
    engine::Color logo, bg;
    float d;
    engine::Color logoAfter, bgAfter;
  };
  const std::vector<Case> cases = {
      {{1, 1, 1, 1}, {0.8f, 0.5f, 1, 1}, 0.25f, {0.75f, 0.75f, 0.75f, 0.75f}, {0.55f, 0.25f, 0.75f, 1}},
      {{0.1f, 0.2f, 0.3f, 0.05f}, {0.1f, 0, 0.2f, 0.5f}, 0.15f, {0, 0.05f, 0.15f, 0}, {0, 0, 0.05f, 0.5f}},
  };
  for (const Case& c : cases) {
    engine::Color logo = c.logo, bg = c.bg;
    Splash::fadeStep(logo, bg, c.d);
    const float got[] = {logo.r, logo.g, logo.b, logo.a, bg.r, bg.g, bg.b, bg.a};
    const float want[] = {c.logoAfter.r, c.logoAfter.g, c.logoAfter.b, c.logoAfter.a,
                          c.bgAfter.r,   c.bgAfter.g,   c.bgAfter.b,   c.bgAfter.a};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << "channel " << i;
  }
}

TEST(SplashTiming, EnablingAgainStartsOverFromTheFirstFrame) {
  SplashWorld w;
  w.run(1.0);
  EXPECT_NE(w.image->sprite(), Splash::framePath(0));
  w.root->setActive(false);
  w.root->setActive(true);
  // The extra millisecond carries the run just past the delay, well inside the first picture's
  // 1/30 s.
  w.run(Splash::kStartDelay + 0.001);
  EXPECT_EQ(w.image->sprite(), Splash::framePath(0));
  w.run(2.0);  // the old run would have reached the title by now
  EXPECT_NE(w.world.presentSceneName(), "TitleScene");
}

TEST(SplashTiming, MissingFramesShowNothingAndKeepTheirTime) {
  // Declared before the world, so it is destroyed after the world that was given its address.
  engine::NullRenderBackend backend;
  for (int i = 0; i < Splash::kFrames; ++i)
    if (i != 5) backend.setPictureSize(Splash::framePath(i), {800, 800});
  // Built switched off so that the backend is registered before the splash is enabled.
  SplashWorld w(false);
  w.world.setService<engine::RenderBackend>(&backend);
  w.root->setActive(true);
  const Timeline t = play(w, 5.0);
  // The list of changes is searched because the first-shown times cannot tell which picture came
  // straight after frame 4.
  const auto four = std::find_if(t.changes.begin(), t.changes.end(), [](const auto& c) { return c.second == Splash::framePath(4); });
  ASSERT_NE(four, t.changes.end());
  ASSERT_NE(four + 1, t.changes.end());
  EXPECT_EQ((four + 1)->second, "");  // frame 5 has no picture
  EXPECT_NEAR(t.shown.at(Splash::framePath(6)), Splash::kStartDelay + 6 / 30.0, gametest::kFrame);
  EXPECT_GT(t.title, 0);
}

}  // namespace

namespace {

TEST(SplashSceneData, TheSplashWiresItsImageSoundAndCameraByTheDocumentedNames) {
  FrontWorld w;
  w.writeScene("Splash", R"({ "objects": [
    { "name": "Splash", "components": [ { "type": "Splash", "SplashImage": "Canvas/Logo", "SplashAudio": "SplashSound",
                                           "cam": "SplashCamera" } ] },
    { "name": "SplashCamera", "components": [ { "type": "Camera", "backgroundColor": "#DDEFFF" } ] },
    { "name": "SplashSound", "components": [ { "type": "AudioSource", "clip": "splash" } ] },
    { "name": "Canvas", "children": [ { "name": "Logo", "components": [ { "type": "Image" } ] } ] } ] })");
  ASSERT_TRUE(w.scenes->loadSceneNow("Splash")) << w.scenes->failure();
  // Picture 3 is up at 0.2 s only while the start delay lies between about 0.07 and 0.1 s, since 3
  // / 30 s but not 4 / 30 s must have passed after it. A changed delay moves the expected picture.
  w.run(0.2);
  EXPECT_EQ(w.world.findPath("Canvas/Logo")->getComponent<engine::UIImage>()->sprite(), Splash::framePath(3));
  w.run(3.0);
  EXPECT_EQ(w.world.presentSceneName(), "TitleScene");
}

}  // namespace
