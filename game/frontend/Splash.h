#pragma once
// The first screen: the studio's frame-by-frame logo animation with its sound on the camera's
// background colour, a hold, a fade of about a second towards black (the logo also towards
// transparent), then the title scene "TitleScene".
//
// Timing on game time: frame 00 about 0.1 s after the object is enabled, one frame every 1/30 s
// (42 frames, 1.4 s), the last frame held 0.5 s, then the fade; about 3 s in all. Enabling the
// object again starts the splash over.
//
// Scene data (the splash scene, which also carries GameManager, SoundManager and
// TransitionScript):
//   { "type": "Splash", "SplashImage": "Canvas/Logo", "SplashAudio": "SplashSound", "cam": "Main Camera" }
// `SplashImage` is an interface image (white), `SplashAudio` an audio source with the splash
// clip, `cam` the camera whose background colour fades. The frames are the pictures
// "Sprites/Splash/00" … "41"; a missing one shows nothing for its 1/30 s.
//
// Registered fields: SplashImage, SplashAudio, cam. Messages: ExitGame.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/UIImage.h"

namespace game {

class Splash : public engine::Component {
 public:
  static constexpr int kFrames = 42;
  static constexpr float kStartDelay = 0.1f;            // before frame 00 and the sound
  static constexpr float kFrameSeconds = 0.033333335f;  // 1/30 s per frame
  static constexpr float kHoldSeconds = 0.5f;           // the last frame before the fade
  static constexpr float kFadeSeconds = 1.0f;
  static constexpr float kImageScale = 0.4f;

  // --- scene data ----------------------------------------------------------------------------
  engine::Handle<engine::UIImage> SplashImage;      // shows the frames; its colour fades
  engine::Handle<engine::AudioSource> SplashAudio;  // started with the first frame
  engine::Handle<engine::Camera> cam;               // its background colour fades

  // --- hooks ---------------------------------------------------------------------------------
  // Each enabling stops this object's routines and starts the splash from the beginning.
  void onEnable() override;

  // --- messages ------------------------------------------------------------------------------
  // Ends the application; for an editor binding, nothing in the game calls it.
  void ExitGame();

  // --- operations ----------------------------------------------------------------------------
  // The splash itself: scale, frames, sound, hold, fade, then OnSplashDone.
  engine::Routine RunSplash();
  // Loads "TitleScene" at once (no transition).
  void OnSplashDone();

  // "Sprites/Splash/00" … "Sprites/Splash/41".
  static std::string framePath(int frame);
  // One fade step of `d` seconds: every channel of `logo` and the colour channels of `bg` (its
  // alpha stays) go down by `d`, never below 0.
  static void fadeStep(engine::Color& logo, engine::Color& bg, float d);

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<Splash>& c);

 private:
  // --- operations ----------------------------------------------------------------------------
  // The frame pictures in order; "" for a frame whose picture is missing.
  std::vector<std::string> loadFrames() const;
};

}  // namespace game
