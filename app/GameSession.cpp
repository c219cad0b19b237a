#include "app/GameSession.h"

#include <unistd.h>

#include "app/ContentDigest.h"
#include "app/ContentRoot.h"
#include "app/InputReplay.h"
#include "app/InputSaver.h"
#include "app/StateReport.h"
#include "engine/EngineClasses.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/FocusNavigator.h"
#include "engine/render/UISystem.h"
#include "engine/sdl/SdlRenderSystem.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/SvgRasterizer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/data/DocumentBuilder.h"
#include "engine/platform/ExternalLink.h"
#include "engine/platform/Image.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Localization.h"
#include "engine/platform/PngCodec.h"
#include "engine/platform/Random.h"
#include "engine/platform/UserDirs.h"
#include "engine/sdl/SdlFramePacer.h"
#include "engine/sdl/SdlMixer.h"
#include "game/GameClasses.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerOptions.h"
#include "game/shop/FocusRule.h"

namespace app {
GameSession::GameSession(Options options) : options_(std::move(options)) {
  engine::World::setCurrent(&world_);
  engine::Application::reset();
  // First of the services: a listener may join before start() (the page shows the first scene's).
  world_.setService(&events_);
}

GameSession::~GameSession() {
  if (outboxFile_) std::fclose(outboxFile_);
  if (!replayScratch_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(replayScratch_, ec);
  }
  if (saver_) saver_->close();
  scenes_.reset();
  // The process-wide hooks must not outlive the record they write into.
  if (sinkInstalled_) engine::log::setSink(nullptr);
  if (launcherInstalled_) engine::setLauncher(std::move(previousLauncher_));
  if (engine::World::current() == &world_) engine::World::setCurrent(nullptr);
}

// Each step names what it opens; a step that fails says why in `error` and the session stops.
bool GameSession::start(std::string& error) {
  engine::registerEngineClasses();
  game::registerGameClasses();
  if (!options_.replayFile.empty() && !openReplay(error)) return false;
  engine::Random::global().seed(options_.seed.value_or(engine::Random::kDefaultSeed));
  if (!checkDisplay(error) || !openContent(error) || !openRecorder(error)) return false;
  openSettings();
  openAudio();
  if (options_.headless || replay_) recordLaunches();
  registerServices();
  if (!installFrame(error)) return false;
  fillProbes();
  return openFirstScene(error) && openPlayThrough(error) && (options_.saveInputFile.empty() || openInputFile(error));
}

// Before any device is touched: a sound library probing for a card would fill stderr first.
bool GameSession::checkDisplay(std::string& error) const {
  if (options_.headless) return true;
  error = engine::SdlWindow::missingDisplay();
  return error.empty();
}

bool GameSession::openContent(std::string& error) {
  const std::filesystem::path content = contentRoot();
  if (std::error_code ec; !std::filesystem::is_directory(content / "scenes", ec)) {
    error = "no game content in " + content.string() + " (no folder scenes/ there)";
    return false;
  }
  library_ = std::make_unique<engine::ContentLibrary>(content);
  if (replay_) warnOfOtherGame();
  scenes_ = std::make_unique<engine::SceneManager>(world_, *library_);
  scenes_->onLoaded = [this](const std::string& name) { events_.emit("scene", {{"name", name}}); };
  return true;
}

// --record or --events: the run's events go to a file, and every logged error becomes one.
bool GameSession::openRecorder(std::string& error) {
  if (options_.recordDir.empty() && options_.eventsFile.empty()) return true;
  std::filesystem::path events = options_.eventsFile;
  if (events.empty()) events = std::filesystem::path(options_.recordDir) / "events.jsonl";
  recorder_ = std::make_unique<Recorder>(events_, world_.clock(), events, options_.recordDir);
  if (!recorder_->ok()) {
    error = recorder_->error();
    return false;
  }
  engine::log::setSink([this](engine::log::Level level, const std::string& area, const std::string& text) {
    if (level == engine::log::Level::Error) events_.emit("error", {{"what", area + ": " + text}});
  });
  sinkInstalled_ = true;
  return true;
}

// The player's settings and language; a replay starts from the session's settings instead and
// changes none of the player's.
void GameSession::openSettings() {
  const auto dirs = engine::UserDirs::fromEnvironment();
  const auto dataDir = dirs.dataDir();  // names the folder when it cannot be made
  if (!dataDir) {
    engine::log::warning("prefs", "settings not saved: " + (dirs.roots().data / "prefs.json").string() +
                                      " cannot be written; changes last this run only");
  }
  startLocale_ = engine::Localization::systemLocale();
  if (replay_) {
    prefs_ = std::make_unique<engine::KeyValueStore>();
    for (const auto& [key, value] : replay_->header().settings) {
      if (const int* i = std::get_if<int>(&value)) prefs_->setInt(key, *i);
      else if (const float* f = std::get_if<float>(&value)) prefs_->setFloat(key, *f);
      else prefs_->setString(key, std::get<std::string>(value));
    }
    startLocale_ = replay_->header().locale;
  } else {
    prefs_ = std::make_unique<engine::KeyValueStore>(dataDir ? *dataDir / "prefs.json" : std::filesystem::path());
  }
  startSettings_ = prefs_->values();
  localization_ = std::make_unique<engine::Localization>();
  localization_->initialize(library_->root(), *prefs_, startLocale_);
}

// Headless runs have no sound device: the channels stay a model that tests read.
void GameSession::openAudio() {
  std::unique_ptr<engine::AudioBackend> mixer;
  if (!options_.headless) mixer = std::make_unique<engine::SdlMixer>();
  audio_ = std::make_unique<engine::AudioSystem>(std::move(mixer));
  audio_->loadClipTable(library_->root() / "audio" / "clips.json");
}

// A headless run or a replay opens nothing on the desktop: links and shares are recorded instead.
void GameSession::recordLaunches() {
  previousLauncher_ = engine::setLauncher([this](const std::vector<std::string>& argv) {
    nlohmann::json args = argv;
    events_.emit("launch", {{"argv", args}});
    return true;
  });
  launcherInstalled_ = true;
}

void GameSession::registerServices() {
  input_.setScreenSize(options_.windowWidth ? options_.windowWidth : static_cast<int>(engine::kDesignWidth),
                       options_.windowHeight ? options_.windowHeight : static_cast<int>(engine::kDesignHeight));
  world_.setService(&input_);
  world_.setService(prefs_.get());
  world_.setService(localization_.get());
  texts_ = std::make_unique<LocalizedTexts>(*localization_);
  world_.setService<engine::TextSource>(texts_.get());
  world_.setService(audio_.get());
  world_.setService(library_.get());
  world_.setService(scenes_.get());
  world_.setService(&engine::Random::global());
  if (replayDirs_) world_.setService(replayDirs_.get());
  world_.setService(&textScale_);
  game::options::applyTextSize(world_);
}

// The modules' places in the frame: input first, the interface and animation, the drawing,
// then scene loads and sound at the frame's end.
bool GameSession::installFrame(std::string& error) {
  runtime_.hooks.input.push_back([this](engine::World&) { input_.beginFrame(); });
  // Keys and controllers reach the interface through the focus, before it sees the pointer.
  focus_ = std::make_unique<engine::FocusNavigator>(world_, engine::FocusNavigator::Options{"UI/focus/corner"});
  focus_->worldGate = game::takesTouchNow;
  focus_->install(runtime_);
  ui_ = std::make_unique<engine::UISystem>(world_);
  ui_->install(runtime_);
  engine::installAnimation(runtime_);
  if (!openPresentation(error)) return false;
  runtime_.hooks.endOfFrame.push_back([this](engine::World&) { scenes_->completePending(); });
  runtime_.hooks.endOfFrame.push_back(
      [this](engine::World& w) { audio_->advance(w.clock().unscaledDeltaTime()); });
  return true;
}

// What scripts and the built-in players ask of the screen and the game.
void GameSession::fillProbes() {
  worldToScreen = [this](engine::Vec2 p) {
    engine::Camera* cam = engine::Camera::main(world_);
    return cam ? cam->worldToScreen({p.x, p.y, 0}) : designToScreen({p.x * 100 + 640, 960 - p.y * 100});
  };
  screenRect = [](engine::GameObject& o) {
    auto r = engine::UISystem::screenRect(o);
    return r ? std::array<float, 4>{r->x, r->y, r->w, r->h} : std::array<float, 4>{0, 0, 0, 0};
  };
  stateReport = [this] { return app::stateReport(world_); };
}

// The game starts with its splash; the demo stands in on a tree without the game. A game tree
// that has lost its splash cannot start (the splash carries the lasting services).
bool GameSession::openFirstScene(std::string& error) {
  std::string first = options_.scene;
  if (first.empty()) {
    const bool gameTree = library_->sceneExists("TitleScene") || library_->sceneExists("Menu1Scene") ||
                          library_->sceneExists("MainGameScene");
    first = library_->sceneExists("Splash") || gameTree ? "Splash" : "Demo";
  }
  if (!library_->sceneExists(first)) {
    error = "no scene '" + first + "': " + (library_->root() / "scenes" / (first + ".json")).string() +
            " is missing";
    return false;
  }
  if (!scenes_->loadSceneNow(first)) {
    error = scenes_->failure();
    return false;
  }
  if (options_.stage >= 0)
    if (auto* gm = game::GameManager::Instance()) gm->GameStage = options_.stage;
  return true;
}

// --play-through: injected input goes to a file a desktop driver plays into the window.
bool GameSession::openPlayThrough(std::string& error) {
  if (options_.playThroughFile.empty()) return true;
  outboxFile_ = std::fopen(options_.playThroughFile.c_str(), "w");
  if (!outboxFile_) {
    error = "cannot write " + options_.playThroughFile;
    return false;
  }
  sendInputThrough([file = outboxFile_](const std::vector<engine::Input::Event>& events) {
    std::string text;
    for (const engine::Input::Event& e : events) text += formatInput(e) + "\n";
    std::fputs(text.c_str(), file);
    std::fflush(file);
  });
  return true;
}

void GameSession::sendInputThrough(InputOutlet deliver) {
  outlet_ = std::move(deliver);
  outbox_ = std::make_unique<engine::Input>();
}

void GameSession::sendOutbox() {
  if (outbox_->queued().empty()) return;
  const std::vector<engine::Input::Event> events = outbox_->queued();
  outbox_->beginFrame();
  outlet_(events);
}

bool GameSession::openReplay(std::string& error) {
  std::optional<InputFile> file = readInputFile(options_.replayFile, error);
  if (!file) return false;
  const InputFileHeader& h = file->header;
  options_.seed = h.seed;
  options_.windowWidth = h.width > 0 ? h.width : 0;
  options_.windowHeight = h.height > 0 ? h.height : 0;
  options_.stage = h.stage;
  options_.scene = h.scene;
  replay_ = std::make_unique<InputReplay>(std::move(*file), options_.replayFile, events_);
  // Photos a replay takes go to a folder of its own, removed at the end.
  replayScratch_ = std::filesystem::temp_directory_path() / ("sugarspin-replay-" + std::to_string(::getpid()));
  replayDirs_ = std::make_unique<engine::UserDirs>(engine::UserDirs::under(replayScratch_));
  return true;
}

void GameSession::warnOfOtherGame() const {
  const InputFileHeader& h = replay_->header();
  const bool otherVersion = h.version != SUGAR_VERSION;
  const bool otherContent = h.content != contentDigest(library_->root());
  if (!otherVersion && !otherContent) return;
  std::string what = otherVersion ? "version " + h.version : "this version";
  if (otherContent) what += " with other content";
  engine::log::warning("replay", options_.replayFile + " was saved by " + what + " (this is " + SUGAR_VERSION +
                                     "): its events may differ, and the replay stops at the first frame that does");
}

bool GameSession::openInputFile(std::string& error) {
  InputFileHeader h;
  h.version = SUGAR_VERSION;
  h.content = contentDigest(library_->root());
  h.seed = options_.seed.value_or(engine::Random::kDefaultSeed);
  h.width = input_.screenWidth();
  h.height = input_.screenHeight();
  h.stage = options_.stage;
  h.scene = options_.scene;
  h.locale = startLocale_;
  h.settings = startSettings_;
  saver_ = std::make_unique<InputSaver>(events_);
  return saver_->open(options_.saveInputFile, h, error);
}

bool GameSession::openPresentation(std::string& error) {
  // A window, or headless: pictures only when a record asks for screenshots.
  const bool pictures = !options_.headless || !options_.recordDir.empty();
  if (!pictures) {
    // Nothing is drawn, but layout and screen rectangles still need the pictures' sizes.
    std::optional<std::filesystem::path> cache;
    if (auto dir = engine::UserDirs::fromEnvironment().cacheDir()) cache = *dir / "sprites";
    nullBackend_ = std::make_unique<engine::NullRenderBackend>(
        engine::Vec2{static_cast<float>(input_.screenWidth()), static_cast<float>(input_.screenHeight())},
        engine::pictureSizes(library_->root() / "sprites", cache));
    nullRender_ = std::make_unique<engine::RenderSystem>(world_, *nullBackend_);
    runtime_.drawing = false;
    return true;
  }
  engine::SdlRenderSystem::Options o;
  o.window.offscreen = options_.headless;
  o.window.fullscreen = options_.fullscreen;
  if (options_.windowWidth)
    o.window.size = {static_cast<float>(options_.windowWidth), static_cast<float>(options_.windowHeight)};
  o.spritesRoot = library_->root() / "sprites";
  if (auto cache = engine::UserDirs::fromEnvironment().cacheDir()) o.rasterCache = *cache / "sprites";
  sdl_ = engine::SdlRenderSystem::open(world_, o, error);
  if (!sdl_) return false;
  sdl_->install(runtime_);
  // Screenshots read the finished frame before it is shown; a headless record draws no other.
  runtime_.hooks.afterRender.push_back([this](engine::World&) { takeRequestedShots(); });
  sdl_->render().captureWanted = [this] {
    return !pendingShots_.empty() || (recorder_ && recorder_->shotsRequested());
  };
  sdl_->render().setDrawOnlyCaptures(options_.headless && !options_.recordEveryFrame);
  if (windowed()) pacer_ = std::make_unique<engine::SdlFramePacer>(60);
  pumpEvents_ = [this](engine::Input& in) { sdl_->pumpEvents(in); };
  // Encoded from the renderer a band of rows at a time: a whole frame's copy (7.4 MB at
  // 1280 × 1920) would be held beside every texture the frame drew.
  capturePng_ = [this] {
    engine::SdlRenderer& renderer = sdl_->renderer();
    const engine::Vec2 size = renderer.outputSize();
    return engine::encodePng(static_cast<int>(size.x), static_cast<int>(size.y), 3,
                             [&renderer](int top, int count, uint8_t* rows) { return renderer.readRows(top, count, rows); });
  };
  const engine::Vec2 size = sdl_->window().drawableSize();
  input_.setScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
  return true;
}

double GameSession::boundedFrameSeconds(double measured) {
  if (!(measured > 0)) return 0;
  return std::min(kMaxFrameSeconds, measured);
}

void GameSession::frame() {
  if (replay_) {
    // The session's own frame lengths; a window shows them at its own pace, about the same.
    if (pacer_) pacer_->nextFrame();
    frame(replay_->nextSeconds());
    return;
  }
  frame(pacer_ ? boundedFrameSeconds(pacer_->nextFrame()) : 1.0 / 60.0);
}

void GameSession::setPacer(std::unique_ptr<engine::FramePacer> pacer) { pacer_ = std::move(pacer); }

void GameSession::frame(double seconds) {
  if (outbox_) sendOutbox();
  const bool quitBefore = engine::Application::quitRequested();
  if (replay_) {
    // The window still has to be served (and may be closed), but its input is not the game's.
    if (pumpEvents_) {
      engine::Input ignored;
      pumpEvents_(ignored);
    }
    seconds = replay_->nextSeconds();
    replay_->beforeFrame(input_, [this](int w, int h) { makeReplayScreen(w, h); });
  } else if (pumpEvents_) {
    pumpEvents_(input_);
  }
  ++frameNumber_;
  if (saver_) saver_->beforeFrame(frameNumber_, seconds, input_, !quitBefore && engine::Application::quitRequested());
  lastFrameSeconds_ = seconds;
  runtime_.step(seconds);
  if (saver_) saver_->afterFrame();
  if (replay_) replay_->afterFrame();
}

void GameSession::makeReplayScreen(int width, int height) {
  if (width > 0 && height > 0) {
    resizeScreen(width, height);
  } else if (nullBackend_) {
    nullBackend_->setOutputSize({0, 0});
  }
  // The session's screen, whatever a window manager made of the window.
  input_.setScreenSize(width, height);
}

bool GameSession::finished() const {
  return engine::Application::quitRequested() || !failure().empty() || (replay_ && replay_->done());
}

int GameSession::exitStatus() const {
  if (!failure().empty()) return 1;
  return engine::Application::exitStatus();
}

std::string GameSession::failure() const {
  if (scenes_ && !scenes_->failure().empty()) return scenes_->failure();
  if (replay_ && !replay_->failure().empty()) return replay_->failure();
  if (saver_ && !saver_->error().empty()) return saver_->error();
  return recorder_ ? recorder_->writeError() : std::string();
}

engine::Vec2 GameSession::screenSize() const {
  return {static_cast<float>(input_.screenWidth()), static_cast<float>(input_.screenHeight())};
}

std::string GameSession::resizeScreen(int width, int height) {
  if (width <= 0 || height <= 0) return "a screen needs a positive size";
  if (sdl_) {
    std::string why;
    if (!sdl_->window().resize(width, height, why)) return why;
    const engine::Vec2 size = sdl_->window().drawableSize();
    input_.setScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
    return "";
  }
  input_.setScreenSize(width, height);
  if (nullBackend_) nullBackend_->setOutputSize({static_cast<float>(width), static_cast<float>(height)});
  return "";
}

uint64_t GameSession::framesDrawn() const { return sdl_ ? sdl_->render().framesDrawn() : 0; }
uint64_t GameSession::framesSkipped() const { return sdl_ ? sdl_->render().framesSkipped() : 0; }

engine::Vec2 GameSession::designToScreen(engine::Vec2 design) const {
  return engine::designToScreen(design, screenSize());
}

bool GameSession::saveShot(const std::string& name) {
  if (!capturePng_ || !recorder_ || recorder_->shotDir().empty()) return false;
  pendingShots_.push_back(name);
  frame();  // taken after the next frame is drawn
  return true;
}

void GameSession::takeRequestedShots() {
  if (!recorder_ || !capturePng_) return;
  std::vector<std::string> names = recorder_->takeShotRequests();
  names.insert(names.end(), pendingShots_.begin(), pendingShots_.end());
  pendingShots_.clear();
  if (names.empty()) return;
  const std::vector<uint8_t> png = capturePng_();  // empty when the frame cannot be read (logged)
  for (const std::string& name : names) {
    const std::filesystem::path file = recorder_->shotDir() / (name + ".png");
    if (!engine::savePngBytes(png, file)) recorder_->writeFailed("cannot write screenshot " + file.string());
  }
}

}  // namespace app
