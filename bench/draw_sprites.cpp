// Drawing many sprites through the engine (draw list + SDL backend) against raw SDL_RenderCopyExF
// of the same textures at the same places on the same renderer, offscreen at the design size.
//
//   bench_draw_sprites --benchmark_counters_tabular=true
// EngineVsRaw reports engine_ms and raw_ms per frame and their ratio (engine ÷ raw). Each frame
// ends with a one-pixel read-back, so the GPU (or llvmpipe) has finished drawing.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/SdlRenderSystem.h"

namespace {

namespace fs = std::filesystem;

// Eight real props of the game (at most 320 design px a side), the first by name under
// MainGame/, so every run draws the same.
std::vector<std::string> pictures(engine::SvgRasterizer& sizes) {
  const fs::path root = fs::path(SUGAR_CONTENT_DIR) / "sprites";
  std::vector<std::string> all;
  std::error_code ec;
  for (auto& e : fs::recursive_directory_iterator(root / "MainGame", ec))
    if (e.path().extension() == ".svg") all.push_back(fs::relative(e.path(), root).replace_extension().string());
  std::sort(all.begin(), all.end());
  std::vector<std::string> props;
  for (const std::string& name : all) {
    auto size = sizes.size(name);
    if (size && std::max(size->x, size->y) <= 320) props.push_back(name);
    if (props.size() == 8) break;
  }
  return props;
}

struct Scene {
  engine::World world;
  std::unique_ptr<engine::SdlRenderSystem> sdl;
  std::string error;

  explicit Scene(int count) {
    engine::log::setQuiet(true);
    engine::SdlRenderSystem::Options options;
    options.window.offscreen = true;
    sdl = engine::SdlRenderSystem::open(world, options, error);
    if (!sdl) return;
    world.createObject("Main Camera")->addComponent<engine::Camera>();
    const auto names = pictures(sdl->rasterizer());
    if (names.empty()) {
      error = "no pictures under content/sprites/MainGame";
      sdl.reset();
      return;
    }
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-6, 6), y(-9, 9), turn(0, 360), scale(0.3f, 0.8f);
    for (int i = 0; i < count; ++i) {
      engine::GameObject* o = world.createObject("s" + std::to_string(i));
      o->transform.localPosition = {x(rng), y(rng), 0};
      o->transform.localRotation = turn(rng);
      const float s = scale(rng);
      o->transform.localScale = {s, s, 1};
      auto* sr = o->addComponent<engine::SpriteRenderer>();
      sr->setSprite(names[static_cast<size_t>(i) % names.size()]);
      sr->sortingOrder = static_cast<int>(rng() % 10);
    }
    engineFrame();  // rasterises every picture once
  }

  void finish() {
    Uint8 px[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(sdl->renderer().sdl(), &one, SDL_PIXELFORMAT_ARGB8888, px, 4);
  }

  void engineFrame() {
    sdl->render().draw();
    finish();
  }

  // The same quads, straight to SDL: textures looked up once beforehand.
  struct Raw {
    SDL_Texture* texture;
    SDL_FRect dst;
    double angle;
    SDL_RendererFlip flip;
    Uint8 r, g, b, a;
  };
  std::vector<Raw> raw;
  void prepareRaw() {
    const engine::DrawList list = engine::DrawList::build(world);
    raw.clear();
    for (const engine::DrawItem& d : list.items) {
      SDL_Texture* t = sdl->renderer().textures().texture(d.picture, d.size);
      if (!t) continue;
      raw.push_back({t, {d.center.x - d.size.x / 2, d.center.y - d.size.y / 2, d.size.x, d.size.y}, d.angle,
                     static_cast<SDL_RendererFlip>((d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0)),
                     255, 255, 255, 255});
    }
  }
  void rawFrame() {
    SDL_Renderer* r = sdl->renderer().sdl();
    SDL_SetRenderTarget(r, sdl->renderer().frameTarget());  // where the engine draws too
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Raw& q : raw) {
      SDL_SetTextureColorMod(q.texture, q.r, q.g, q.b);
      SDL_SetTextureAlphaMod(q.texture, q.a);
      SDL_RenderCopyExF(r, q.texture, nullptr, &q.dst, q.angle, nullptr, q.flip);
    }
    SDL_RenderFlush(r);
    finish();
  }
};

Scene& scene(int count) {
  static std::map<int, std::unique_ptr<Scene>> scenes;
  auto& s = scenes[count];
  if (!s) s = std::make_unique<Scene>(count);
  return *s;
}

void BM_EngineDraw(benchmark::State& state) {
  Scene& s = scene(static_cast<int>(state.range(0)));
  if (!s.sdl) return state.SkipWithError(s.error.c_str());
  for (auto _ : state) s.engineFrame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RawDraw(benchmark::State& state) {
  Scene& s = scene(static_cast<int>(state.range(0)));
  if (!s.sdl) return state.SkipWithError(s.error.c_str());
  s.prepareRaw();
  for (auto _ : state) s.rawFrame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Both in turn within the same iterations, so that the ratio compares like with like.
void BM_EngineVsRaw(benchmark::State& state) {
  Scene& s = scene(static_cast<int>(state.range(0)));
  if (!s.sdl) return state.SkipWithError(s.error.c_str());
  s.prepareRaw();
  using clock = std::chrono::steady_clock;
  double engineSeconds = 0, rawSeconds = 0;
  for (auto _ : state) {
    auto t0 = clock::now();
    s.engineFrame();
    auto t1 = clock::now();
    s.rawFrame();
    auto t2 = clock::now();
    engineSeconds += std::chrono::duration<double>(t1 - t0).count();
    rawSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["engine_ms"] = engineSeconds / n * 1e3;
  state.counters["raw_ms"] = rawSeconds / n * 1e3;
  state.counters["ratio"] = rawSeconds > 0 ? engineSeconds / rawSeconds : 0;
  state.counters["drawn"] = static_cast<double>(s.raw.size());
}

BENCHMARK(BM_EngineDraw)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawDraw)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineVsRaw)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
