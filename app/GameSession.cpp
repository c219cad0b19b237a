#include "app/GameSession.h"

#include <SDL.h>

#include "engine/EngineClasses.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/data/DocumentBuilder.h"
#include "engine/platform/Image.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Localization.h"
#include "engine/platform/PngCodec.h"
#include "engine/platform/Random.h"
#include "engine/platform/UserDirs.h"
#include "game/GameClasses.h"

namespace app {
namespace {
constexpr float kDesignWidth = 1280, kDesignHeight = 1920;

std::filesystem::path contentRoot() {
  if (const char* env = std::getenv("SUGARSPIN_CONTENT")) return env;
  return SUGAR_CONTENT_DIR;
}
}  // namespace

GameSession::GameSession(Options options) : options_(std::move(options)) {
  engine::World::setCurrent(&world_);
  engine::Application::reset();
}

GameSession::~GameSession() {
  scenes_.reset();
  if (engine::World::current() == &world_) engine::World::setCurrent(nullptr);
  if (engine::DocumentBuilder::defaultLibrary() == library_.get()) engine::DocumentBuilder::setDefaultLibrary(nullptr);
}

bool GameSession::start(std::string& error) {
  engine::registerEngineClasses();
  game::registerGameClasses();
  engine::Random::global().seed(options_.seed.value_or(engine::Random::kDefaultSeed));

  library_ = std::make_unique<engine::ContentLibrary>(contentRoot());
  engine::DocumentBuilder::setDefaultLibrary(library_.get());
  scenes_ = std::make_unique<engine::SceneManager>(world_, *library_);
  engine::SceneManager::setCurrent(scenes_.get());
  scenes_->onLoaded = [](const std::string& name) { engine::EventLog::emit("scene", {{"name", name}}); };

  if (!options_.recordDir.empty() || !options_.eventsFile.empty()) {
    std::filesystem::path events = options_.eventsFile;
    if (events.empty()) events = std::filesystem::path(options_.recordDir) / "events.jsonl";
    recorder_ = std::make_unique<Recorder>(world_.clock(), events, options_.recordDir);
    if (!recorder_->ok()) {
      error = recorder_->error();
      return false;
    }
    engine::log::setSink([](engine::log::Level level, const std::string& area, const std::string& text) {
      if (level == engine::log::Level::Error) engine::EventLog::emit("error", {{"what", area + ": " + text}});
    });
  }

  const auto dirs = engine::UserDirs::fromEnvironment();
  const auto dataDir = dirs.dataDir();
  prefs_ = std::make_unique<engine::KeyValueStore>(dataDir ? *dataDir / "prefs.json" : std::filesystem::path());
  localization_ = std::make_unique<engine::Localization>();
  localization_->initialize(library_->root(), *prefs_, engine::Localization::systemLocale());
  audio_ = std::make_unique<engine::AudioSystem>();
  audio_->loadClipTable(library_->root() / "audio" / "clips.json");

  input_.setScreenSize(options_.windowWidth ? options_.windowWidth : static_cast<int>(kDesignWidth),
                       options_.windowHeight ? options_.windowHeight : static_cast<int>(kDesignHeight));
  world_.setService(&input_);
  world_.setService(prefs_.get());
  world_.setService(localization_.get());
  world_.setService(audio_.get());
  world_.setService(library_.get());
  world_.setService(scenes_.get());
  world_.setService(&engine::Random::global());

  runtime_.hooks.input.push_back([this](engine::World&) { input_.beginFrame(); });
  runtime_.hooks.endOfFrame.push_back([this](engine::World&) { scenes_->completePending(); });
  runtime_.hooks.endOfFrame.push_back(
      [this](engine::World& w) { audio_->advance(w.clock().unscaledDeltaTime()); });
  runtime_.drawing = false;

  const std::string first = options_.scene.empty() ? "Demo" : options_.scene;
  if (!library_->sceneExists(first)) {
    error = "no scene '" + first + "' in " + library_->root().string();
    return false;
  }
  if (!scenes_->loadSceneNow(first)) {
    error = scenes_->failure();
    return false;
  }
  return true;
}

void GameSession::frame() {
  if (pumpEvents_) pumpEvents_(input_);
  runtime_.step(frameSeconds());
  takeRequestedShots();
}

bool GameSession::finished() const {
  return engine::Application::quitRequested() || !scenes_->failure().empty();
}

int GameSession::exitStatus() const {
  if (!scenes_->failure().empty()) return 1;
  return engine::Application::exitStatus();
}

std::string GameSession::failure() const { return scenes_ ? scenes_->failure() : std::string(); }

engine::Vec2 GameSession::screenSize() const {
  return {static_cast<float>(input_.screenWidth()), static_cast<float>(input_.screenHeight())};
}

engine::Vec2 GameSession::designToScreen(engine::Vec2 design) const {
  // The camera keeps the design area whole and centred: scale by the tighter axis.
  const engine::Vec2 size = screenSize();
  const float scale = std::min(size.x / kDesignWidth, size.y / kDesignHeight);
  return {size.x * 0.5f + (design.x - kDesignWidth * 0.5f) * scale,
          size.y * 0.5f + (design.y - kDesignHeight * 0.5f) * scale};
}

bool GameSession::saveShot(const std::string& name) {
  if (!capture_ || !recorder_ || recorder_->shotDir().empty()) return false;
  auto image = capture_();
  if (!image) return false;
  return engine::savePng(*image, recorder_->shotDir() / (name + ".png"));
}

void GameSession::takeRequestedShots() {
  if (!recorder_) return;
  for (const std::string& name : recorder_->takeShotRequests()) saveShot(name);
}

}  // namespace app
