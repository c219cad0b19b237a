// The smallest SDL program that does what the game's start does before its first frame is
// seen: opens an offscreen window at the design size (SDL's offscreen driver, OpenGL through
// EGL, as a headless run of the game), draws one frame (clear and one picture-sized texture),
// waits until it is drawn by reading it back, and quits. bench_startup times it against the game.
//
//   bare_sdl           exit status 0 when the frame was drawn
#include <SDL.h>

#include <cstdio>
#include <vector>

int main() {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 1280, 1920, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<Uint32> pixels(512 * 512, 0xFFFF88CCu);
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 512, 512);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), 512 * 4);
  SDL_SetRenderDrawColor(renderer, 30, 20, 40, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect where{384, 704, 512, 512};
  SDL_RenderCopy(renderer, texture, nullptr, &where);
  // The whole frame read back: it is drawn, as the game's first recorded frame is.
  std::vector<Uint8> frame(1280 * 1920 * 3);
  const int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, frame.data(), 1280 * 3);
  SDL_RenderPresent(renderer);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return read == 0 && frame[(960 * 1280 + 640) * 3] == 0xFF ? 0 : 1;
}
