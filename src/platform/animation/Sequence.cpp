/*
 * Connects coroutines to the runner that resumes them. Starting a sequence hands it to the current
 * SequenceRunner, and a wait inside it then reaches that runner through the pointer and slot
 * number in the promise. A nested sequence inherits both, so its waits are recorded on the
 * outermost sequence's slot. When it ends, control passes straight back to the sequence awaiting
 * it.
 */
#include "platform/animation/Sequence.h"

#include <exception>

#include "platform/animation/SequenceRunner.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"

// --- coroutine type ------------------------------------------------------------------

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    // The frame held so far must be destroyed before its handle is overwritten, or nothing could
    // free it later.
    if (coro) coro.destroy();
    coro = std::exchange(other.coro, {});
  }
  return *this;
}

Sequence::~Sequence() {
  if (coro) coro.destroy();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
  promise_type& child = coro.promise();
  child.runner = parent.promise().runner;
  child.entry = parent.promise().entry;
  child.continuation = parent;
  // Returning the child's handle runs it at once, without a trip through the runner.
  return coro;
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& p = finished.promise();
  // A nested end resumes its parent within the same resume; only the outermost one, which has no
  // continuation, reports to the runner.
  if (p.continuation) return p.continuation;
  if (p.runner) p.runner->Finished(p.entry);
  return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() const noexcept {
  Log::Error("A timed sequence threw an exception; sequences must not throw");
  std::terminate();
}

// --- awaitables ------------------------------------------------------------------------

bool SequenceAwaiter::await_ready() const { return kind == SequenceWait::Until && predicate && predicate(); }

void SequenceAwaiter::await_suspend(Sequence::Handle waiting) {
  Sequence::promise_type& p = waiting.promise();
  p.runner->Suspend(p.entry, waiting, *this);
}

SequenceAwaiter Wait(float seconds) { return {SequenceWait::GameTime, seconds, {}}; }
SequenceAwaiter WaitUnscaled(float seconds) { return {SequenceWait::UnscaledTime, seconds, {}}; }
SequenceAwaiter NextFrame() { return {SequenceWait::NextFrame, 0, {}}; }
SequenceAwaiter EndOfFrame() { return {SequenceWait::EndOfFrame, 0, {}}; }
SequenceAwaiter Until(std::function<bool()> condition) {
  // Calling an empty std::function throws, so a missing condition becomes a one-frame wait
  // instead.
  if (!condition) return NextFrame();
  return {SequenceWait::Until, 0, std::move(condition)};
}

// --- starting and stopping ---------------------------------------------------------------

namespace {
SequenceHandle StartOn(Sequence sequence, const Component* owner) {
  SequenceRunner* runner = SequenceRunner::Current();
  if (!runner) {
    Log::Error("Sequence not started: no engine is running");
    // The unstarted coroutine is freed with the parameter, having run none of its body.
    return {};
  }
  return runner->Start(std::move(sequence), owner);
}

// Parameters are taken by value because they must live on in the coroutine frame after the
// starting call has returned.
Sequence CallAfter(bool unscaled, float seconds, std::function<void()> call) {
  co_await (unscaled ? WaitUnscaled(seconds) : Wait(seconds));
  if (call) call();
}
}  // namespace

SequenceHandle StartSequence(Component& owner, Sequence sequence) { return StartOn(std::move(sequence), &owner); }
SequenceHandle StartSequence(Sequence sequence) { return StartOn(std::move(sequence), nullptr); }

void StopSequence(SequenceHandle& handle) {
  if (SequenceRunner* runner = SequenceRunner::Current()) runner->Stop(handle);
  handle = {};
}

void StopAllSequences(const Component& owner) {
  if (SequenceRunner* runner = SequenceRunner::Current()) runner->StopAll(owner);
}

bool IsSequenceRunning(SequenceHandle handle) {
  SequenceRunner* runner = SequenceRunner::Current();
  return runner && runner->IsRunning(handle);
}

SequenceHandle InvokeAfter(Component& owner, float seconds, std::function<void()> call) {
  return StartSequence(owner, CallAfter(false, seconds, std::move(call)));
}

SequenceHandle InvokeAfterUnscaled(Component& owner, float seconds, std::function<void()> call) {
  return StartSequence(owner, CallAfter(true, seconds, std::move(call)));
}
