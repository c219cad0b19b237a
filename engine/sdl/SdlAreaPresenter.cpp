#include "engine/sdl/SdlAreaPresenter.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cstring>

namespace engine {

// What it calls: GLX through SDL's GL loader, Xlib from the library SDL itself loaded.
struct SdlAreaPresenter::Calls {
#if defined(SDL_VIDEO_DRIVER_X11)
  using CopySubBuffer = void (*)(Display* display, unsigned long drawable, int x, int y, int w, int h);
  using ErrorHandler = int (*)(Display*, XErrorEvent*);
  using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
  using Sync = int (*)(Display*, Bool);
  Display* display = nullptr;
  unsigned long drawable = 0;
  CopySubBuffer copy = nullptr;
  SetErrorHandler setErrorHandler = nullptr;
  Sync sync = nullptr;
#endif
  void* xlib = nullptr;
  ~Calls() {
    if (xlib) SDL_UnloadObject(xlib);
  }
};

namespace {
#if defined(SDL_VIDEO_DRIVER_X11)
// Whether the space-separated list names the extension.
bool names(const char* list, const char* extension) {
  const size_t n = std::strlen(extension);
  for (const char* p = list; (p = std::strstr(p, extension)) != nullptr; p += n)
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

bool refused = false;  // an X error came while showing
int noteError(Display*, XErrorEvent*) {
  refused = true;
  return 0;
}
#endif
}  // namespace

SdlAreaPresenter::SdlAreaPresenter(std::unique_ptr<Calls> calls) : calls_(std::move(calls)) {}
SdlAreaPresenter::~SdlAreaPresenter() = default;

std::unique_ptr<SdlAreaPresenter> SdlAreaPresenter::open(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  // A swap that waits for the display would show whole frames without tearing: keep it.
  if (!window || !SDL_GL_GetCurrentContext() || SDL_GL_GetSwapInterval() != 0) return nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
    return nullptr;
  using Extensions = const char* (*)(Display* display, int screen);
  using CurrentDrawable = unsigned long (*)();
  // A GLX dispatcher hands out an entry point for any name: the extension string is what counts.
  auto extensions = reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
  auto current = reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
  auto calls = std::make_unique<Calls>();
  calls->copy = reinterpret_cast<Calls::CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
  calls->xlib = SDL_LoadObject("libX11.so.6");
  if (calls->xlib) {
    calls->setErrorHandler = reinterpret_cast<Calls::SetErrorHandler>(SDL_LoadFunction(calls->xlib, "XSetErrorHandler"));
    calls->sync = reinterpret_cast<Calls::Sync>(SDL_LoadFunction(calls->xlib, "XSync"));
  }
  if (!extensions || !current || !calls->copy || !calls->setErrorHandler || !calls->sync) return nullptr;
  calls->display = info.info.x11.display;
  calls->drawable = current();  // none when the context is not GLX's (EGL)
  const char* list = calls->drawable ? extensions(calls->display, DefaultScreen(calls->display)) : nullptr;
  if (!list || !names(list, "GLX_MESA_copy_sub_buffer")) return nullptr;
  return std::unique_ptr<SdlAreaPresenter>(new SdlAreaPresenter(std::move(calls)));
#else
  (void)window;
  return nullptr;
#endif
}

bool SdlAreaPresenter::show(const std::vector<SDL_Rect>& areas, SDL_Point size) const {
#if defined(SDL_VIDEO_DRIVER_X11)
  const Calls& c = *calls_;
  // A window resized while the frame was drawn has a back buffer of another size, and the server
  // refuses a rectangle beyond it; Xlib's own answer to an error is to end the program, so the
  // errors of these requests alone are caught (earlier ones are handled as before).
  c.sync(c.display, False);
  refused = false;
  const Calls::ErrorHandler before = c.setErrorHandler(noteError);
  for (const SDL_Rect& r : areas) {
    const int x0 = std::clamp(r.x, 0, size.x), x1 = std::clamp(r.x + r.w, 0, size.x);
    const int y0 = std::clamp(r.y, 0, size.y), y1 = std::clamp(r.y + r.h, 0, size.y);
    // GL counts rows from the bottom.
    if (x1 > x0 && y1 > y0) c.copy(c.display, c.drawable, x0, size.y - y1, x1 - x0, y1 - y0);
  }
  c.sync(c.display, False);
  c.setErrorHandler(before);
  return !refused;
#else
  (void)areas, (void)size;
  return false;
#endif
}

}  // namespace engine
