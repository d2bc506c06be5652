#pragma once
// Timed sequences: multi-step flows written as C++20 coroutines that the frame loop resumes
// at its fixed place (after Update; end-of-frame waits after rendering).
//
//   Sequence Level_Flow::Celebrate() {
//     Show();
//     co_await Wait(0.6f);                     // game time
//     co_await Until([] { return ...; });      // checked once per frame
//     co_await EndOfFrame();
//   }
//   SequenceHandle h = StartSequence(*this, Celebrate());   // runs up to its first wait now
//   StopSequence(h);
//
// A sequence started for an owner component ends silently, at its next resume, as soon as the
// owner is disabled, its object deactivated or destroyed (even if it comes back on). Never keep
// a component pointer or reference across a co_await; look it up again after each wait.
//
// Sections: SequenceHandle · Sequence (the coroutine type) · awaitables · starting/stopping.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

class Component;
class SequenceRunner;

// Names one started sequence; a handle to a finished or stopped sequence never resolves.
struct SequenceHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 names nothing
  bool valid() const { return generation != 0; }
  bool operator==(const SequenceHandle&) const = default;
};

// --- the coroutine type ------------------------------------------------------------
class [[nodiscard]] Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    SequenceRunner* runner = nullptr;
    uint32_t entry = 0;                    // the runner's slot of the outermost sequence
    std::coroutine_handle<> continuation;  // the sequence awaiting this one, if nested
    Sequence get_return_object() noexcept { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    [[noreturn]] void unhandled_exception() const noexcept;
  };

  Sequence(Sequence&& other) noexcept : coro(std::exchange(other.coro, {})) {}
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  // `co_await Child()` runs another sequence as a step of this one, under the same owner.
  bool await_ready() const noexcept { return !coro || coro.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

  // Hands the coroutine frame to the runner.
  Handle Release() { return std::exchange(coro, {}); }

 private:
  explicit Sequence(Handle h) : coro(h) {}
  Handle coro;
};

// --- what a sequence can wait for ---------------------------------------------------
enum class SequenceWait : uint8_t { None, GameTime, UnscaledTime, NextFrame, EndOfFrame, Until };

struct SequenceAwaiter {
  SequenceWait kind = SequenceWait::NextFrame;
  double seconds = 0;
  std::function<bool()> predicate;  // Until only; lives in the coroutine frame while waiting

  bool await_ready() const;
  void await_suspend(Sequence::Handle waiting);
  void await_resume() const noexcept {}
};

// Resumes in the first frame at least `seconds` of game time later (never in this frame,
// even for 0). Game time follows Time::timeScale.
SequenceAwaiter Wait(float seconds);
// As Wait, on the clock that ignores the time scale.
SequenceAwaiter WaitUnscaled(float seconds);
// Resumes in the next frame's sequence step.
SequenceAwaiter NextFrame();
// Resumes after this frame's rendering (the next frame's, when already past it).
SequenceAwaiter EndOfFrame();
// Continues at once when the condition already holds; otherwise checks it once per frame.
SequenceAwaiter Until(std::function<bool()> condition);

// --- starting and stopping -----------------------------------------------------------
// Starts `sequence` for `owner` and runs it up to its first wait. An owner that is not active
// and enabled does not start it (a warning is logged) and the handle is empty.
SequenceHandle StartSequence(Component& owner, Sequence sequence);
// Starts a sequence that belongs to no component: it runs until it ends or is stopped.
SequenceHandle StartSequence(Sequence sequence);
// Stops the sequence (its locals are destroyed at once, or at its next wait when it stops
// itself) and clears the handle. Stopping a finished sequence does nothing.
void StopSequence(SequenceHandle& handle);
void StopAllSequences(const Component& owner);
bool IsSequenceRunning(SequenceHandle handle);

// Delayed calls: `call` runs once, `seconds` of game (or unscaled) time from now, unless the
// handle is stopped or the owner stops being active first.
SequenceHandle InvokeAfter(Component& owner, float seconds, std::function<void()> call);
SequenceHandle InvokeAfterUnscaled(Component& owner, float seconds, std::function<void()> call);
