#include "engine/sdl/RasterWorkers.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

RasterWorkers::RasterWorkers(int threads, size_t aheadBytes) : aheadBytes_(aheadBytes) {
  for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { work(); });
}

RasterWorkers::~RasterWorkers() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void RasterWorkers::add(const std::string& key, size_t bytes, Job job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (making_.count(key)) {
      dropWhenMade_.erase(key);  // dropped at the last frame's end, but wanted again
      return;
    }
    if (made_.count(key)) return;
    if (std::any_of(queue_.begin(), queue_.end(), [&](const Queued& q) { return q.key == key; })) return;
    queue_.push_back({key, bytes, std::move(job)});
  }
  wake_.notify_one();
}

bool RasterWorkers::mayStart(const Queued& next) const {
  return held_ == 0 || held_ + next.bytes <= aheadBytes_;
}

void RasterWorkers::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || (!queue_.empty() && mayStart(queue_.front())); });
    if (stopping_) return;
    Queued next = std::move(queue_.front());
    queue_.pop_front();
    making_[next.key] = next.bytes;
    held_ += next.bytes;
    mostHeld_ = std::max(mostHeld_, held_);
    lock.unlock();
    std::optional<RasterImage> image = next.job();
    next.job = nullptr;  // what the job holds goes here, outside the lock
    lock.lock();
    making_.erase(next.key);
    if (dropWhenMade_.erase(next.key)) {
      held_ -= next.bytes;
      image.reset();
      wake_.notify_all();  // room
    } else {
      made_[next.key] = {std::move(image), next.bytes};
    }
    done_.notify_all();
#if defined(__GLIBC__)
    if (queue_.empty() && making_.empty()) {
      // A parsed document's many small blocks, freed, stay in this thread's own heap, where
      // little else is made: given back once the work is done.
      lock.unlock();
      malloc_trim(0);
      lock.lock();
    }
#endif
  }
}

std::optional<RasterImage> RasterWorkers::take(const std::string& key) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto queued = std::find_if(queue_.begin(), queue_.end(), [&](const Queued& q) { return q.key == key; });
  if (queued != queue_.end()) {
    queue_.erase(queued);
    wake_.notify_all();  // the front may have changed
    return std::nullopt;
  }
  done_.wait(lock, [&] { return !making_.count(key); });
  auto it = made_.find(key);
  if (it == made_.end()) return std::nullopt;
  std::optional<RasterImage> image = std::move(it->second.image);
  held_ -= it->second.bytes;
  made_.erase(it);
  lock.unlock();
  wake_.notify_all();  // room
  return image;
}

void RasterWorkers::clear() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
    for (auto& [key, made] : made_) held_ -= made.bytes;
    made_.clear();
    for (auto& [key, bytes] : making_) dropWhenMade_.insert(key);
  }
  wake_.notify_all();
}

size_t RasterWorkers::heldBytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return held_;
}

size_t RasterWorkers::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size() + making_.size();
}

size_t RasterWorkers::mostHeldBytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return mostHeld_;
}

}  // namespace engine
