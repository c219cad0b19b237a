#pragma once
// One run of the game: the world, its services and the frame loop, windowed or headless.
//
// The session wires the engine's modules together (input, animation, drawing, audio, the
// settings store, localisation, the random source) and offers what the command line needs:
// step a frame, inject input, record events, take screenshots.
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/LocalizedTexts.h"
#include "app/Recorder.h"
#include "engine/render/Text.h"
#include "engine/core/Math.h"
#include "engine/core/EventLog.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/ExternalLink.h"
#include "engine/platform/KeyValueStore.h"

namespace engine {
class AudioSystem;
class KeyValueStore;
class Localization;
class FramePacer;
class Image;
class NullRenderBackend;
class RenderSystem;
class SdlRenderSystem;
class FocusNavigator;
class UISystem;
class UserDirs;
}  // namespace engine

namespace app {

class InputReplay;
class InputSaver;

class GameSession {
 public:
  explicit GameSession(Options options);
  ~GameSession();

  // Opens the window (or the headless screen), the services and the first scene.
  bool start(std::string& error);
  bool windowed() const { return !options_.headless; }

  // One frame: window events, the engine frame, recording, pacing in a window (it sleeps until
  // the frame is due, so a caller that owns the loop, a browser's, calls it once per frame).
  void frame();
  // One frame that lasted `seconds` (no pacing): what frame() runs once it has measured the
  // frame; tests feed long or odd frames through it.
  void frame(double seconds);
  // Replaces the window's pacer: a browser, whose own loop waits for the next frame, sets one that
  // only measures. Null: every frame lasts 1/60 s.
  void setPacer(std::unique_ptr<engine::FramePacer> pacer);
  // A window's measured frame as the game takes it: a stall (a dragged or minimised window, a
  // slow disk) counts as at most kMaxFrameSeconds, so the game never leaps forward; negative or
  // not-a-number lengths count as nothing.
  static constexpr double kMaxFrameSeconds = 0.25;
  static double boundedFrameSeconds(double measured);
  // The last frame's length: 1/60 s headless; measured in a window.
  double frameSeconds() const { return lastFrameSeconds_; }

  // Quit requested, a scene failed to load, the record could not be written, or a replay has
  // fed its last frame or gone another way.
  bool finished() const;
  int exitStatus() const;
  std::string failure() const;

  engine::World& world() { return world_; }
  // The run's record (also among the world's services); it lasts as long as the session.
  engine::EventLog& events() { return events_; }
  // Where injected input goes: the game's input, or with --play-through the file a desktop
  // driver plays into the window from, so that it reaches the game through the window.
  engine::Input& input() { return outbox_ ? *outbox_ : input_; }
  // Injected input from now on goes to `deliver`, a frame's events at a time at the start of
  // the frame (before the window's events are read), instead of to the game: a page turns them
  // into the browser's own touch events, which come back through the window in that same frame.
  using InputOutlet = std::function<void(const std::vector<engine::Input::Event>&)>;
  void sendInputThrough(InputOutlet deliver);
  engine::SceneManager& scenes() { return *scenes_; }
  Recorder* recorder() { return recorder_.get(); }
  // The --replay being fed, or null.
  const InputReplay* replay() const { return replay_.get(); }
  const Options& options() const { return options_; }

  // Design-screen pixels (1280 × 1920, y down) to the present screen's pixels.
  engine::Vec2 designToScreen(engine::Vec2 design) const;
  engine::Vec2 screenSize() const;
  // The drawing's counts of frames drawn and of frames left out as unchanged (0 without pictures).
  uint64_t framesDrawn() const;
  uint64_t framesSkipped() const;
  // Makes the screen W × H pixels: a window is resized (its drawable size is then the screen),
  // headless the screen itself. Cameras and canvases follow from the next frame on. Empty text
  // on success.
  std::string resizeScreen(int width, int height);

  // Saves NAME.png of the next drawn frame into the record directory (runs that frame); false
  // when no picture can be made.
  bool saveShot(const std::string& name);

  // Filled by the presentation: world point to screen pixels, an object's screen rectangle
  // {x, y, w, h}.
  std::function<engine::Vec2(engine::Vec2 world)> worldToScreen;
  std::function<std::array<float, 4>(engine::GameObject&)> screenRect;

  // What `state` reports (app/StateReport: the global state, the present controller, clock,
  // transition, popup, sound and language).
  std::function<nlohmann::json()> stateReport;

 private:
  // The steps of start(), in their order.
  bool checkDisplay(std::string& error) const;
  bool openContent(std::string& error);
  bool openRecorder(std::string& error);
  void openSettings();
  void openAudio();
  void recordLaunches();
  void registerServices();
  bool installFrame(std::string& error);
  bool openPresentation(std::string& error);
  void fillProbes();
  bool openFirstScene(std::string& error);
  bool openPlayThrough(std::string& error);

  void takeRequestedShots();
  bool openReplay(std::string& error);
  bool openInputFile(std::string& error);
  void warnOfOtherGame() const;
  void makeReplayScreen(int width, int height);
  void sendOutbox();

  Options options_;
  // Before the world: its objects record into it while they are destroyed.
  engine::EventLog events_;
  engine::World world_;
  engine::Runtime runtime_{world_};
  engine::Input input_;
  engine::TextScale textScale_;  // the player's text size
  std::unique_ptr<engine::ContentLibrary> library_;
  std::unique_ptr<engine::SceneManager> scenes_;
  std::unique_ptr<engine::KeyValueStore> prefs_;
  std::unique_ptr<engine::Localization> localization_;
  std::unique_ptr<engine::AudioSystem> audio_;
  std::unique_ptr<LocalizedTexts> texts_;
  // The presentation: window events, and the picture of the last frame. Headless without
  // pictures both stay empty.
  std::function<void(engine::Input&)> pumpEvents_;
  std::function<std::vector<uint8_t>()> capturePng_;  // the frame just drawn, as PNG bytes
  std::unique_ptr<engine::SdlRenderSystem> sdl_;
  std::unique_ptr<engine::NullRenderBackend> nullBackend_;
  std::unique_ptr<engine::RenderSystem> nullRender_;
  std::unique_ptr<engine::FocusNavigator> focus_;
  std::unique_ptr<engine::UISystem> ui_;
  std::unique_ptr<Recorder> recorder_;
  std::unique_ptr<engine::FramePacer> pacer_;  // a window's real time
  double lastFrameSeconds_ = 1.0 / 60.0;
  std::vector<std::string> pendingShots_;
  // --save-input and --replay; a replay keeps the player's folders out of reach.
  std::unique_ptr<InputSaver> saver_;
  std::unique_ptr<InputReplay> replay_;
  std::unique_ptr<engine::UserDirs> replayDirs_;
  std::filesystem::path replayScratch_;
  int frameNumber_ = 0;
  std::unique_ptr<engine::Input> outbox_;
  InputOutlet outlet_;
  std::FILE* outboxFile_ = nullptr;
  std::map<std::string, engine::KeyValueStore::Value> startSettings_;
  std::string startLocale_;
  bool sinkInstalled_ = false;
  bool launcherInstalled_ = false;
  engine::Launcher previousLauncher_;
};

}  // namespace app
