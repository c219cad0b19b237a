#pragma once
// Shows parts of a window's picture: copies rectangles of its GL back buffer to the window
// without swapping (GLX_MESA_copy_sub_buffer, on X11), so the back buffer keeps the frame from
// one to the next and a frame in which little changed sends only the areas it drew.
//
// Only where a swap would not wait for the display's refresh anyway (a software GL such as
// llvmpipe, where every swap is a whole copy too): there, showing a kept frame through a
// window-sized copy would cost as much as drawing it. Elsewhere `open` gives none and frames
// are swapped whole.
#include <SDL.h>

#include <memory>
#include <vector>

namespace engine {

class SdlAreaPresenter {
 public:
  // None where it cannot be done: not X11 with a GLX context, no such extension, or a swap that
  // waits for the display.
  static std::unique_ptr<SdlAreaPresenter> open(SDL_Window* window);

  ~SdlAreaPresenter();
  SdlAreaPresenter(const SdlAreaPresenter&) = delete;
  SdlAreaPresenter& operator=(const SdlAreaPresenter&) = delete;

  // Shows each rectangle (window pixels from the top left) of the back buffer, `size` pixels
  // large; the GL commands drawn so far must have been sent (SDL_RenderFlush). False when the X
  // server refused (the window changed size under the frame): then nothing was shown.
  bool show(const std::vector<SDL_Rect>& areas, SDL_Point size) const;

 private:
  struct Calls;
  explicit SdlAreaPresenter(std::unique_ptr<Calls> calls);
  std::unique_ptr<Calls> calls_;
};

}  // namespace engine
