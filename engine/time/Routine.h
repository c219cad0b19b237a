#pragma once
// Routines: C++20 coroutines that wait across frames.
//
//   engine::Routine Splash::RunSplash() {
//     co_await engine::WaitForSeconds{0.5f};      // game time; frozen at time scale 0
//     co_await engine::NextFrame{};
//     co_await engine::WaitUntil{[this] { return ready_; }};
//     co_await engine::EndOfFrame{};              // after drawing
//   }
//   startRoutine(RunSplash());
//
// A routine runs at once up to its first wait when started; the scheduler resumes it later.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until };

struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(RoutineId, RoutineId) = default;
};

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double seconds = 0;
    std::function<bool()> condition;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // The game's code raises no errors; one escaping a routine is a programming error.
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = other.handle_;
      other.handle_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  // Hands the coroutine over to the scheduler.
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time (scaled; stands still at time scale 0).
struct WaitForSeconds : detail::WaitBase {
  float seconds = 0;
  explicit WaitForSeconds(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::Seconds;
    h.promise().seconds = seconds;
  }
};

// Waits this many seconds of unscaled time (runs while the game is frozen).
struct WaitForSecondsRealtime : detail::WaitBase {
  float seconds = 0;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::RealSeconds;
    h.promise().seconds = seconds;
  }
};

// Waits until the routines' pass of the next frame.
struct NextFrame : detail::WaitBase {
  void await_suspend(Routine::Handle h) const { h.promise().wait = WaitKind::NextFrame; }
};

// Waits until the end of this frame, after drawing.
struct EndOfFrame : detail::WaitBase {
  void await_suspend(Routine::Handle h) const { h.promise().wait = WaitKind::EndOfFrame; }
};

// Waits until the condition holds; checked once a frame.
struct WaitUntil : detail::WaitBase {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  void await_suspend(Routine::Handle h) {
    h.promise().wait = WaitKind::Until;
    h.promise().condition = std::move(condition);
  }
};

}  // namespace engine
