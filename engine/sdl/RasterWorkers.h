#pragma once
// Rasterisations made ahead on worker threads: a frame names the pictures it will draw before it
// draws them, and those it lacks are rasterised side by side instead of one after the other as
// the drawing reaches them.
//
// Jobs are taken in the order they were added. At most `aheadBytes` of pixels are being made or
// wait to be taken at once (a job larger than that is made alone), so working ahead holds little
// memory beside the textures. A result is taken by its key; taking a job that has not started
// takes it off the queue, and the caller makes it itself (no one waits on a job behind others).
// What a frame did not take is dropped at its end.
//
//   workers.add(key, bytes, [=] { return renderFile(file, ...); });
//   if (std::optional<RasterImage> made = workers.take(key)) use(*made); else rasterise here;
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/sdl/SvgRasterizer.h"

namespace engine {

class RasterWorkers {
 public:
  // Makes the rasterisation; nullopt when it fails (the caller then tries itself, and says why).
  using Job = std::function<std::optional<RasterImage>()>;

  RasterWorkers(int threads, size_t aheadBytes);
  ~RasterWorkers();
  RasterWorkers(const RasterWorkers&) = delete;
  RasterWorkers& operator=(const RasterWorkers&) = delete;

  // Queues `job` (making `bytes` of pixels) under `key`; nothing when the key is queued, being
  // made or made already.
  void add(const std::string& key, size_t bytes, Job job);
  // The rasterisation made under `key`, waiting while it is being made; nullopt when it was not
  // added, had not started (it is dropped from the queue) or failed.
  std::optional<RasterImage> take(const std::string& key);
  // Drops the jobs not started and the results not taken; those being made are dropped when done.
  void clear();

  // Pixels being made or waiting to be taken now, at most (tests).
  size_t heldBytes() const;
  // The most held at once since start.
  size_t mostHeldBytes() const;
  // Jobs queued or being made.
  size_t pending() const;

 private:
  struct Queued {
    std::string key;
    size_t bytes;
    Job job;
  };
  struct Made {
    std::optional<RasterImage> image;
    size_t bytes;
  };
  void work();
  bool mayStart(const Queued& next) const;  // with mutex_ held

  const size_t aheadBytes_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;  // workers: a job or room
  std::condition_variable done_;  // take: a job finished
  std::deque<Queued> queue_;
  std::map<std::string, size_t> making_;  // key → bytes
  std::map<std::string, Made> made_;
  std::set<std::string> dropWhenMade_;  // cleared while being made
  size_t held_ = 0, mostHeld_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine
