// The bare SDL window loop the game's idle screens are measured against: a window of the given
// size whose every frame clears, draws one window-sized texture and presents, about 60 times a
// second (SDL_Delay between frames), or, with --wait, one that sleeps in SDL_WaitEvent and draws
// only when an event comes.
//
//   bare_sdl_loop W H SECONDS [--wait]     exit status 0 after SECONDS
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: bare_sdl_loop W H SECONDS [--wait]\n");
    return 2;
  }
  const int w = std::atoi(argv[1]), h = std::atoi(argv[2]);
  const Uint64 seconds = static_cast<Uint64>(std::atoi(argv[3]));
  const bool wait = argc > 4 && std::strcmp(argv[4], "--wait") == 0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_sdl_loop: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "bare_sdl_loop: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<Uint32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h), 0xFFFF88CCu);
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
  const Uint64 end = SDL_GetTicks64() + seconds * 1000;
  while (SDL_GetTicks64() < end) {
    SDL_Event e;
    if (wait) {
      if (SDL_WaitEventTimeout(&e, 250) && e.type == SDL_QUIT) break;
    } else {
      while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) return 0;
    }
    const Uint64 start = SDL_GetTicks64();
    SDL_SetRenderDrawColor(renderer, 30, 20, 40, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    if (!wait) {
      const Uint64 took = SDL_GetTicks64() - start;
      if (took < 16) SDL_Delay(static_cast<Uint32>(16 - took));
    }
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
