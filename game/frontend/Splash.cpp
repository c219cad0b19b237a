#include "game/frontend/Splash.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "engine/render/RenderBackend.h"

namespace game {

void Splash::onEnable() {
  stopAllRoutines();
  startRoutine(RunSplash());
}

std::string Splash::framePath(int frame) {
  char path[32];
  std::snprintf(path, sizeof path, "Sprites/Splash/%02d", frame);
  return path;
}

std::vector<std::string> Splash::loadFrames() const {
  // Without a renderer (a run that draws nothing) every path is taken as it is.
  auto* backend = world().service<engine::RenderBackend>();
  std::vector<std::string> frames;
  frames.reserve(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    std::string path = framePath(i);
    if (backend && !backend->pictureSize(path)) path.clear();
    frames.push_back(std::move(path));
  }
  return frames;
}

void Splash::fadeStep(engine::Color& logo, engine::Color& bg, float d) {
  // Channels stop at 0: below it a colour means nothing, and the look is the same.
  auto down = [d](float& channel) { channel = std::max(0.0f, channel - d); };
  down(logo.r);
  down(logo.g);
  down(logo.b);
  down(logo.a);
  down(bg.r);
  down(bg.g);
  down(bg.b);
}

engine::Routine Splash::RunSplash() {
  if (engine::UIImage* image = SplashImage.get()) image->transform().localScale = {kImageScale, kImageScale, 0};
  const std::vector<std::string> frames = loadFrames();
  co_await engine::WaitForSeconds{kStartDelay};
  if (engine::AudioSource* audio = SplashAudio.get()) audio->Play();
  for (const std::string& frame : frames) {
    if (engine::UIImage* image = SplashImage.get()) image->setSprite(frame);
    co_await engine::WaitForSeconds{kFrameSeconds};
  }
  co_await engine::WaitForSeconds{kHoldSeconds};

  engine::Color bg = cam ? cam->backgroundColor : engine::Color::black();
  engine::Color logo = SplashImage ? SplashImage->color : engine::Color::white();
  float left = kFadeSeconds;
  do {
    const float d = world().clock().deltaTime();
    left -= d;
    fadeStep(logo, bg, d);
    if (engine::UIImage* image = SplashImage.get()) image->color = logo;
    if (engine::Camera* camera = cam.get()) camera->backgroundColor = bg;
    co_await engine::EndOfFrame{};
  } while (left > 0);
  OnSplashDone();
}

void Splash::OnSplashDone() {
  engine::SceneManager* scenes = world().service<engine::SceneManager>();
  if (!scenes) {
    engine::log::error("scene", "no scene manager among the world's services to load TitleScene");
    return;
  }
  scenes->loadScene("TitleScene");
}

void Splash::ExitGame() { engine::Application::quit(0); }

void Splash::describe(engine::ClassBuilder<Splash>& c) {
  c.field("SplashImage", &Splash::SplashImage)
      .field("SplashAudio", &Splash::SplashAudio)
      .field("cam", &Splash::cam)
      .message("ExitGame", &Splash::ExitGame);
}

}  // namespace game
