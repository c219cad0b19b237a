#include "engine/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlControllers.h"

namespace engine {

Vec2 SdlWindow::fitToDisplay(Vec2 usable) {
  float h = std::floor(usable.y * 0.9f);
  float w = std::floor(h * kDesignWidth / kDesignHeight);
  if (w > usable.x * 0.95f) {
    w = std::floor(usable.x * 0.95f);
    h = std::floor(w * kDesignHeight / kDesignWidth);
  }
  if (h > kDesignHeight) {
    h = kDesignHeight;
    w = kDesignWidth;
  }
  return {std::max(w, 160.0f), std::max(h, 240.0f)};
}

std::string SdlWindow::missingDisplay() {
#ifdef __EMSCRIPTEN__
  return "";  // a page always has its canvas
#endif
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    if (value && *value) return "";
  }
  return "no display to open a window on: neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) is set "
         "(use --headless to run without one)";
}

std::unique_ptr<SdlWindow> SdlWindow::open(const Options& options, std::string& error) {
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->offscreen_ = options.offscreen;
  // Offscreen means offscreen, whatever SDL_VIDEODRIVER the environment names.
  if (options.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // Keep SDL's batching on, also when a driver is named (naming one turns it off otherwise).
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }

  Vec2 size = options.size;
  if (size.x <= 0 || size.y <= 0) {
    if (options.offscreen) {
      size = {kDesignWidth, kDesignHeight};
    } else {
      SDL_Rect usable{0, 0, 1280, 1000};
      SDL_GetDisplayUsableBounds(0, &usable);
      size = fitToDisplay({static_cast<float>(usable.w), static_cast<float>(usable.h)});
    }
  }
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.offscreen) flags |= SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  else flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen && !options.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->fullscreen_ = options.fullscreen && !options.offscreen;
  // Offscreen, the GL picture buffer is made once with the window and never resized with it, so
  // it is made one pixel small and the window then set to its size: the renderer draws into a
  // texture of the screen's size instead (drawsIntoTexture). SDL's 2D drawing needs neither depth
  // nor stencil.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  const Vec2 made = options.offscreen ? Vec2{1, 1} : size;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                static_cast<int>(made.x), static_cast<int>(made.y), flags);
  if (w->window_ && options.offscreen) SDL_SetWindowSize(w->window_, static_cast<int>(size.x), static_cast<int>(size.y));
  if (!w->window_ && options.offscreen) {
    // No EGL at all: a plain window for the software renderer's surface.
    w->window_ = SDL_CreateWindow(options.title.c_str(), 0, 0, static_cast<int>(size.x), static_cast<int>(size.y),
                                  SDL_WINDOW_HIDDEN);
  }
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  if (!w->makeRenderer(error)) return nullptr;  // the destructor closes what was opened
  // A player at a window may pick up a controller at any time; headless runs take none.
  if (!options.offscreen) w->pads_ = std::make_unique<SdlControllers>();
  return w;
}

bool SdlWindow::makeRenderer(std::string& error) {
  const Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (offscreen_) {
    for (const char* driver : {"opengl", "opengles2"}) {
      SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
      renderer_ = SDL_CreateRenderer(window_, -1, flags);
      if (renderer_) break;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    if (!renderer_) {
      int w = 0, h = 0;
      SDL_GetWindowSize(window_, &w, &h);
      surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
  } else {
    // A window waits for the display's refresh when the driver offers it; the session's frame
    // pacer sleeps out the rest of the period either way.
    renderer_ = SDL_CreateRenderer(window_, -1, flags | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!renderer_) {
    error = std::string("cannot make a renderer: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  rendererName_ = info.name ? info.name : "unknown";
  static bool told = false;  // once per run: which way pictures are drawn
  if (!told) {
    told = true;
    log::info("render", std::string(offscreen_ ? "offscreen" : "window") + " drawing with SDL's " + rendererName_ +
                            " renderer" + (surface_ ? " on a surface (no EGL)" : ""));
  }
  return true;
}

SdlWindow::~SdlWindow() {
  pads_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

Vec2 SdlWindow::drawableSize() const {
  int w = 0, h = 0;
  if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) return {static_cast<float>(w), static_cast<float>(h)};
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

bool SdlWindow::visible() const {
  // Offscreen windows are hidden by design; their frames are read, not seen.
  if (offscreen_) return true;
  if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) return false;
  const Vec2 size = drawableSize();
  return size.x > 0 && size.y > 0;
}

void SdlWindow::toggleFullscreen() {
  if (offscreen_) return;
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::resize(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "a window needs a positive size";
    return false;
  }
  if (surface_) {
    // The software renderer draws into a surface of the size it was made with.
    error = "the software screen cannot change size";
    return false;
  }
  if (offscreen_ && (width > kOffscreenMaxSide || height > kOffscreenMaxSide)) {
    const std::string side = std::to_string(static_cast<int>(kOffscreenMaxSide));
    error = "the offscreen screen holds at most " + side + "x" + side + " pixels";
    return false;
  }
  if (fullscreen_) toggleFullscreen();
  SDL_SetWindowSize(window_, width, height);
  return true;
}

int SdlWindow::fingerFor(SDL_FingerID id, bool create) {
  for (int i = 0; i < 10; ++i)
    if (fingerUsed_[i] && fingers_[i] == id) return i + 1;
  if (!create) return -1;
  for (int i = 0; i < 10; ++i)
    if (!fingerUsed_[i]) {
      fingerUsed_[i] = true;
      fingers_[i] = id;
      return i + 1;
    }
  return -1;
}

namespace {
Key keyFor(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
    case SDLK_h: return Key::H;
    case SDLK_s: return Key::S;
    case SDLK_F11: return Key::F11;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::Escape;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default: return Key::Unknown;
  }
}
}  // namespace

void SdlWindow::pumpEvents(Input& input) {
  Vec2 drawable, k;
  // The screen's size and the scale from window units to drawable pixels, again whenever the
  // window changes size (events after a resize in the same batch use the new size).
  auto measure = [&] {
    drawable = drawableSize();
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Mouse positions come in window units; HiDPI drawables have more pixels.
    k = {drawable.x / static_cast<float>(std::max(ww, 1)), drawable.y / static_cast<float>(std::max(wh, 1))};
    input.setScreenSize(static_cast<int>(drawable.x), static_cast<int>(drawable.y));
  };
  measure();
  auto mouse = [&](int x, int y) { return Vec2{static_cast<float>(x) * k.x, static_cast<float>(y) * k.y}; };
  auto finger = [&](float x, float y) { return Vec2{x * drawable.x, y * drawable.y}; };

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (pads_ && pads_->handle(e, input)) continue;
    switch (e.type) {
      case SDL_QUIT:
        Application::quit(0);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) measure();
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
            e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          exposed_ = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input.press(mouse(e.button.x, e.button.y), 0);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          input.move(mouse(e.button.x, e.button.y), 0);
          input.release(0);
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) input.move(mouse(e.motion.x, e.motion.y), 0);
        break;
      case SDL_FINGERDOWN:
        if (int f = fingerFor(e.tfinger.fingerId, true); f > 0) input.press(finger(e.tfinger.x, e.tfinger.y), f);
        break;
      case SDL_FINGERMOTION:
        if (int f = fingerFor(e.tfinger.fingerId, false); f > 0) input.move(finger(e.tfinger.x, e.tfinger.y), f);
        break;
      case SDL_FINGERUP:
        if (int f = fingerFor(e.tfinger.fingerId, false); f > 0) {
          input.move(finger(e.tfinger.x, e.tfinger.y), f);
          input.release(f);
          fingerUsed_[f - 1] = false;
        }
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11) toggleFullscreen();
        if (Key key = keyFor(e.key.keysym.sym); key != Key::Unknown) input.pressKey(key);
        break;
      case SDL_KEYUP:
        if (Key key = keyFor(e.key.keysym.sym); key != Key::Unknown) input.releaseKey(key);
        break;
      default:
        break;
    }
  }
  if (pads_) pads_->endFrame(input, static_cast<double>(SDL_GetTicks64()) / 1000.0);
}

}  // namespace engine
