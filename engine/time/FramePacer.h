#pragma once
// Real-time frame pacing for a window: waits until the next frame is due and says how long the
// frame before it lasted. The platform implements it (engine/sdl: SdlFramePacer); the session only
// asks for frames, so it needs no clock of its own.
//
//   auto pacer = engine::SdlFramePacer::make(60);
//   each frame: runtime.step(pacer->nextFrame());
namespace engine {

class FramePacer {
 public:
  virtual ~FramePacer() = default;
  // Sleeps (never spins) until one period has passed since the previous frame began, then starts
  // the next one: the seconds since the previous frame began, 1 / rate for the first frame. A
  // frame that already took longer than a period (a present that waited for the display's vsync,
  // a slow frame) is not made to wait more.
  virtual double nextFrame() = 0;
};

}  // namespace engine
