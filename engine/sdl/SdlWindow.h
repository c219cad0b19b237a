#pragma once
// The game's window and its SDL renderer, or an offscreen screen for headless drawing.
//
// Windowed: a resizable portrait window, the design's 1280 × 1920 scaled down to about 90 % of
// the display's usable height (2:3 kept), HiDPI aware: the renderer draws in drawable pixels,
// and input is reported in drawable pixels too. F11 toggles desktop fullscreen; closing the
// window asks the program to quit.
//
// Offscreen: SDL's "offscreen" video driver with an EGL OpenGL context (Mesa's llvmpipe where
// there is no GPU); when no EGL renderer can be made, SDL's software renderer on a surface. Which
// one is used is logged once. The offscreen GL context's own picture buffer is a single pixel:
// frames are drawn into a texture of the screen's size (`drawsIntoTexture`, SdlRenderer), made
// again when the screen changes size, so an offscreen screen can take any size up to
// kOffscreenMaxSide a side (the software one cannot change size).
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Input;
class SdlControllers;

class SdlWindow {
 public:
  struct Options {
    bool offscreen = false;
    Vec2 size;                 // window size in px; zero: fit the display (offscreen: the design's)
    bool fullscreen = false;
    std::string title = "Sugar Spin";
  };

  // Opens the window and its renderer; null with `error` set when SDL cannot.
  static std::unique_ptr<SdlWindow> open(const Options& options, std::string& error);
  // Why a window cannot be shown here: "" when the environment names a display (DISPLAY,
  // WAYLAND_DISPLAY) or a video driver (SDL_VIDEODRIVER); otherwise one line saying what is
  // missing. Without it SDL would fall back to a window no one sees.
  static std::string missingDisplay();
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  bool offscreen() const { return offscreen_; }
  // "opengl", "opengles2", "software", …
  const std::string& rendererName() const { return rendererName_; }
  // The size the renderer draws at, px.
  Vec2 drawableSize() const;

  // Whether anything drawn can be seen: false while the window is hidden, minimised or 0 × 0.
  bool visible() const;
  // True once after the window's picture was lost (uncovered, shown again, resized): the next
  // frame must be drawn in full even when nothing in it changed.
  bool takeExposed() {
    const bool e = exposed_;
    exposed_ = false;
    return e;
  }

  // Feeds the window's events into `input` (positions in drawable px; the mouse is finger 0,
  // touch fingers 1 and up; a window's game controllers as keys and a spin, see SdlControllers),
  // sets its screen size, toggles fullscreen on F11 and asks to quit when the window is closed.
  void pumpEvents(Input& input);
  void toggleFullscreen();
  // Resizes the window to width × height (leaving fullscreen first); the renderer draws at the
  // new drawable size from then on. False with `error` set when this screen cannot change size.
  bool resize(int width, int height, std::string& error);

  // The window size for a display whose usable area is that big: 2:3 at 90 % of its height,
  // narrower when the display is too narrow, never larger than the design.
  static Vec2 fitToDisplay(Vec2 usable);

  // Offscreen GL: the renderer must draw each frame into a texture of the screen's size (the
  // context's own buffer is one pixel).
  bool drawsIntoTexture() const { return offscreen_ && !surface_; }
  // Offscreen: the largest side the screen can be resized to.
  static constexpr float kOffscreenMaxSide = 8192;

 private:
  SdlWindow() = default;
  bool makeRenderer(std::string& error);
  int fingerFor(SDL_FingerID id, bool create);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the software fallback's screen
  bool offscreen_ = false;
  bool fullscreen_ = false;
  bool exposed_ = false;
  std::string rendererName_;
  std::unique_ptr<SdlControllers> pads_;  // a real window's; none offscreen
  SDL_FingerID fingers_[10] = {};
  bool fingerUsed_[10] = {};
};

}  // namespace engine
