// One frame of MainGameScene while the candy spins (the machine's spin loop is showing), with the
// headless OpenGL renderer that `--headless --record` draws with, at the design size (1280 × 1920),
// against drawing the same textures at the same places with raw SDL_RenderCopyExF on the same
// renderer in the same run.
//
//   bench_frame --benchmark_counters_tabular=true
// The built-in player plays days and every frame in which SomLoopObject is active is measured
// (BM_MaskedFrame: every frame whose draw list has masked runs, the decoration's, instead):
//   engine_ms  the game's frame (input, updates, routines, animation, late updates) plus building
//              the draw list and submitting it (ordering, masks, texts), until the frame is done
//   update_ms  the part of engine_ms before drawing
//   raw_ms     clear, then SDL_RenderCopyExF of the frame's textures, until the frame is done
//   overhead   engine_ms ÷ raw_ms − 1 (the goal is at most 0.30)
// "Done" is glFinish (a one-pixel read-back on other renderers): the renderer has drawn it all.
// Frames that rasterised a picture (the first sight of a size) are left out of both sums. Every
// other frame the raw side runs first (the driver's caches favour whichever runs second). Frames
// with masked runs are summed apart as well (masked_*: the raw side draws the same quads without
// masking, so masked_overhead is what masking costs on top of the engine's own work).
// The engine side always draws in full (a frame equal to the last one would otherwise be left out).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "app/GameSession.h"
#include "bench/support/BenchHome.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/sdl/SdlRenderSystem.h"
#include "engine/sdl/SdlText.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// A day played by the built-in player, drawn offscreen by the SDL renderer on demand.
struct Stand {
  std::unique_ptr<app::GameSession> session;
  std::unique_ptr<app::Autoplayer> player;
  std::unique_ptr<engine::SdlRenderSystem> sdl;  // declared after the session: goes first
  std::unique_ptr<engine::SdlText> rawTexts;
  void (*finishGl)() = nullptr;
  std::string error;

  bool open(unsigned seed) {
    sdl.reset();
    rawTexts.reset();
    player.reset();
    session.reset();
    app::Options o;
    o.headless = true;  // no pictures: the session's own frame draws nothing, we draw below
    o.autoplay = "good";
    o.scene = "MainGameScene";
    o.stage = 2;
    o.seed = seed;
    session = std::make_unique<app::GameSession>(o);
    if (!session->start(error)) return false;
    player = std::make_unique<app::Autoplayer>(o.autoplay, o.stage, 0, seed);
    engine::SdlRenderSystem::Options so;
    so.window.offscreen = true;
    so.spritesRoot = fs::path(SUGAR_CONTENT_DIR) / "sprites";
    sdl = engine::SdlRenderSystem::open(session->world(), so, error);
    if (!sdl) return false;
    rawTexts = std::make_unique<engine::SdlText>(sdl->renderer().sdl(), sdl->renderer().textures().premultiplied());
    if (sdl->window().rendererName().rfind("opengl", 0) == 0)
      finishGl = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    return true;
  }

  bool spinning() {
    engine::GameObject* loop = session->world().find("SomLoopObject");
    return loop && loop->activeInHierarchy();
  }

  void finish() {
    if (finishGl) return finishGl();
    Uint8 px[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(sdl->renderer().sdl(), &one, SDL_PIXELFORMAT_ARGB8888, px, 4);
  }

  // The game's frame, then the frame drawn through the engine.
  void engineFrame(double& updateSeconds) {
    const auto t0 = Clock::now();
    session->frame();
    updateSeconds = since(t0);
    engineDraw();
  }
  void engineDraw() {
    sdl->render().invalidate();
    sdl->render().draw();
    finish();
  }

  struct Quad {
    SDL_Texture* texture;
    SDL_FRect dst;
    double angle;
    SDL_RendererFlip flip;
    Uint8 r, g, b, a;
  };
  std::vector<Quad> quads;
  engine::Color clear;

  // The textures of the frame just drawn, looked up beforehand (pictures from the texture cache,
  // texts from a text renderer of our own that has them ready).
  void prepareRaw() { prepareRaw(sdl->render().lastList()); }
  void prepareRaw(const engine::DrawList& list) {
    quads.clear();
    clear = list.clear;
    const bool pm = sdl->renderer().textures().premultiplied();
    for (const engine::DrawItem& d : list.items) {
      SDL_Texture* t = nullptr;
      engine::Vec2 size = d.size;
      if (d.kind == engine::DrawItem::Kind::Picture) {
        t = sdl->renderer().textures().texture(d.picture, d.size);
      } else {
        const auto r = rawTexts->render(d.text, d.fontHint, static_cast<int>(d.fontPx + 0.5f), static_cast<int>(d.size.x), d.align);
        t = r.texture;
        size = {static_cast<float>(r.width), static_cast<float>(r.height)};
      }
      if (!t) continue;
      auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
      const float a = pm ? d.tint.a : 1.0f;
      quads.push_back({t, {d.center.x - size.x / 2, d.center.y - size.y / 2, size.x, size.y}, d.angle,
                       static_cast<SDL_RendererFlip>((d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0)),
                       byte(d.tint.r * a), byte(d.tint.g * a), byte(d.tint.b * a), byte(d.tint.a)});
    }
  }

  void rawFrame() {
    SDL_Renderer* r = sdl->renderer().sdl();
    SDL_SetRenderTarget(r, sdl->renderer().frameTarget());  // where the engine draws too
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(clear.r * 255), static_cast<Uint8>(clear.g * 255),
                           static_cast<Uint8>(clear.b * 255), 255);
    SDL_RenderClear(r);
    for (const Quad& q : quads) {
      SDL_SetTextureColorMod(q.texture, q.r, q.g, q.b);
      SDL_SetTextureAlphaMod(q.texture, q.a);
      SDL_RenderCopyExF(r, q.texture, nullptr, &q.dst, q.angle, nullptr, q.flip);
    }
    SDL_RenderFlush(r);
    finish();
  }
};

// Which frames are measured: those in which the candy spins, or those with masked runs (the
// decoration's masks).
enum class Frames { Spinning, Masked };

void measureFrames(benchmark::State& state, Frames which) {
  benchsupport::usePrivateHome();
  Stand stand;
  unsigned seed = 1;
  if (!stand.open(seed)) return state.SkipWithError(stand.error.c_str());
  double engineSeconds = 0, updateSeconds = 0, rawSeconds = 0, items = 0, masks = 0, maskedEngine = 0, maskedRaw = 0;
  long measured = 0, skipped = 0, masked = 0;
  for (auto _ : state) {
    // Play on (drawing nothing) until such a frame comes.
    state.PauseTiming();
    auto wanted = [&] {
      return which == Frames::Spinning ? stand.spinning()
                                       : !engine::DrawList::build(stand.session->world()).masks.empty();
    };
    for (int guard = 0; !wanted(); ++guard) {
      if (stand.session->finished() || guard > 60 * 600) {
        if (!stand.open(++seed)) return state.SkipWithError(stand.error.c_str());
        guard = 0;
      }
      stand.player->tick(*stand.session);
      stand.session->frame();
    }
    stand.player->tick(*stand.session);
    state.ResumeTiming();

    const int rendered = stand.sdl->rasterizer().rendered();
    double update = 0, engine = 0, raw = 0;
    if ((measured + skipped) % 2 == 0) {
      const auto t0 = Clock::now();
      stand.engineFrame(update);
      engine = since(t0);
      state.PauseTiming();
      stand.prepareRaw();
      state.ResumeTiming();
      const auto t1 = Clock::now();
      stand.rawFrame();
      raw = since(t1);
    } else {
      // The raw side first: the game's frame, then this frame's quads drawn raw, then by the engine.
      const auto t0 = Clock::now();
      stand.session->frame();
      update = since(t0);
      state.PauseTiming();
      stand.prepareRaw(engine::DrawList::build(stand.session->world()));
      state.ResumeTiming();
      const auto t1 = Clock::now();
      stand.rawFrame();
      raw = since(t1);
      const auto t2 = Clock::now();
      stand.engineDraw();
      engine = update + since(t2);
    }
    if (stand.sdl->rasterizer().rendered() != rendered) {
      ++skipped;
      continue;
    }
    engineSeconds += engine;
    updateSeconds += update;
    rawSeconds += raw;
    items += static_cast<double>(stand.quads.size());
    const size_t runs = stand.sdl->render().lastList().masks.size();
    masks += static_cast<double>(runs);
    if (runs > 0) {
      maskedEngine += engine;
      maskedRaw += raw;
      ++masked;
    }
    ++measured;
  }
  const double n = measured > 0 ? static_cast<double>(measured) : 1;
  state.counters["engine_ms"] = engineSeconds / n * 1e3;
  state.counters["update_ms"] = updateSeconds / n * 1e3;
  state.counters["raw_ms"] = rawSeconds / n * 1e3;
  state.counters["overhead"] = rawSeconds > 0 ? engineSeconds / rawSeconds - 1 : 0;
  state.counters["quads"] = items / n;
  state.counters["mask_runs"] = masks / n;
  state.counters["frames"] = static_cast<double>(measured);
  const double m = masked > 0 ? static_cast<double>(masked) : 1;
  state.counters["masked_frames"] = static_cast<double>(masked);
  state.counters["masked_engine_ms"] = maskedEngine / m * 1e3;
  state.counters["masked_raw_ms"] = maskedRaw / m * 1e3;
  state.counters["masked_overhead"] = maskedRaw > 0 ? maskedEngine / maskedRaw - 1 : 0;
  state.counters["left_out"] = static_cast<double>(skipped);
  state.counters["texture_mb"] = static_cast<double>(stand.sdl->renderer().textures().textureBytes()) / (1 << 20);
}

void BM_SpinningFrame(benchmark::State& state) { measureFrames(state, Frames::Spinning); }
void BM_MaskedFrame(benchmark::State& state) { measureFrames(state, Frames::Masked); }

BENCHMARK(BM_SpinningFrame)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaskedFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv); }
