/*
 * Keeps a table of slots for running sequences and resumes the coroutine a slot names as waiting.
 * Start fills a slot and runs the sequence to its first wait, and Suspend records that wait.
 * RunFrame and RunEndOfFrame later check owner and wait and call Resume, which frees the slot if
 * the sequence ended or was stopped. Slots are reused under a new generation, so old handles stop
 * matching. A running sequence may start others and so move the table, which is why slots are
 * looked up again after a resume.
 */
#include "platform/animation/SequenceRunner.h"

#include "platform/core/Component.h"
#include "platform/core/HandleGenerations.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {
// Absorbs rounding of the summed frame steps: a 0.5 s wait at 60 frames a second ends on
// the 30th frame.
constexpr double kTimeSlack = 1e-5;
}  // namespace

SequenceRunner::SequenceRunner(Scene& s) : scene(s) {}

SequenceRunner::~SequenceRunner() {
  for (Entry& e : entries) {
    if (e.generation == 0) continue;
    // Marked free first, so a Stop made by a destructor inside the frame finds no match.
    e.generation = 0;
    if (e.root) e.root.destroy();
  }
}

SequenceHandle SequenceRunner::Start(Sequence sequence, const Component* owner) {
  if (owner && !owner->isActiveAndEnabled()) {
    Log::Warning("Sequence not started: its owner on \"" + (owner->isAwake() ? owner->gameObject().Path() : "?") +
                 "\" is not active");
    return {};
  }
  Sequence::Handle root = sequence.Release();
  if (!root) return {};
  uint32_t index;
  if (!freeEntries.empty()) {
    index = freeEntries.back();
    freeEntries.pop_back();
  } else {
    index = static_cast<uint32_t>(entries.size());
    entries.emplace_back();
  }
  Entry& e = entries[index];
  e = Entry{};
  e.generation = HandleGenerations::Next();
  e.root = root;
  e.current = root;
  if (owner) {
    e.hasOwner = true;
    e.owner = owner->handle();
    // Remembers this activation, so an owner switched off and on again between two passes still
    // ends the sequence.
    e.ownerActivation = owner->activationGeneration();
  }
  root.promise().runner = this;
  root.promise().entry = index;
  ++running;
  // Taken before the resume, since the slot may already be free again when that returns.
  const SequenceHandle handle{index, e.generation};
  // Promise and slot must be complete by now, because the first wait calls Suspend through them
  // during this call.
  Resume(index);
  return handle;
}

bool SequenceRunner::IsRunning(SequenceHandle h) const {
  return h.valid() && h.index < entries.size() && entries[h.index].generation == h.generation &&
         !entries[h.index].stopRequested && !entries[h.index].finished;
}

void SequenceRunner::Stop(SequenceHandle h) {
  if (h.valid() && h.index < entries.size() && entries[h.index].generation == h.generation) Destroy(h.index);
}

void SequenceRunner::StopAll(const Component& owner) {
  const ComponentHandle id = owner.handle();
  for (uint32_t i = 0; i < entries.size(); ++i)
    if (entries[i].generation != 0 && entries[i].hasOwner && entries[i].owner == id) Destroy(i);
}

void SequenceRunner::Suspend(uint32_t index, std::coroutine_handle<> waiting, const SequenceAwaiter& awaiter) {
  Entry& e = entries[index];
  e.current = waiting;
  e.wait = awaiter.kind;
  e.frame = Time::frameCount;
  e.waitedInEndPass = inEndPass;
  e.predicate = awaiter.kind == SequenceWait::Until ? &awaiter.predicate : nullptr;
  if (awaiter.kind == SequenceWait::GameTime) e.until = Time::time + awaiter.seconds;
  if (awaiter.kind == SequenceWait::UnscaledTime) e.until = Time::unscaledTime + awaiter.seconds;
}

// Only sets a flag: the coroutine is still inside its resume, so Resume destroys it once that
// returns.
void SequenceRunner::Finished(uint32_t index) { entries[index].finished = true; }

bool SequenceRunner::OwnerAlive(const Entry& e) const {
  if (!e.hasOwner) return true;
  const Component* c = scene.Get(e.owner);
  return c && c->activationGeneration() == e.ownerActivation && c->isActiveAndEnabled();
}

bool SequenceRunner::Ready(const Entry& e) const {
  if (Time::frameCount <= e.frame) return false;  // never twice in the frame it waited in
  switch (e.wait) {
    case SequenceWait::GameTime:
      return Time::time + kTimeSlack >= e.until;
    case SequenceWait::UnscaledTime:
      return Time::unscaledTime + kTimeSlack >= e.until;
    case SequenceWait::NextFrame:
      return true;
    case SequenceWait::Until:
      return (*e.predicate)();
    case SequenceWait::EndOfFrame:
    case SequenceWait::None:
      return false;
  }
  return false;
}

void SequenceRunner::Resume(uint32_t index) {
  std::coroutine_handle<> h = entries[index].current;
  entries[index].resuming = true;
  entries[index].wait = SequenceWait::None;
  h.resume();
  // The vector may have grown while the sequence ran.
  Entry& e = entries[index];
  e.resuming = false;
  if (e.finished || e.stopRequested) Destroy(index);
}

void SequenceRunner::Destroy(uint32_t index) {
  Entry& e = entries[index];
  if (e.generation == 0) return;
  if (e.resuming) {  // stopped from inside itself: drop it once it suspends
    e.stopRequested = true;
    return;
  }
  Sequence::Handle root = e.root;
  // The slot is cleared and back on the free list before the frame is destroyed, so a sequence
  // started by a local's destructor can take it.
  e = Entry{};
  freeEntries.push_back(index);
  --running;
  // Locals of the frame may start or stop sequences as they are destroyed.
  if (root) root.destroy();
}

void SequenceRunner::RunFrame() {
  // Slots added during the pass are left out. A freed slot reused during it can be reached, but
  // Ready refuses a wait made in this frame.
  const uint32_t n = static_cast<uint32_t>(entries.size());
  for (uint32_t i = 0; i < n; ++i) {
    Entry& e = entries[i];
    if (e.generation == 0 || e.resuming || e.wait == SequenceWait::EndOfFrame) continue;
    if (!OwnerAlive(e)) {
      Destroy(i);
      continue;
    }
    const uint32_t generation = e.generation;
    if (!Ready(e)) continue;
    // A condition may itself have stopped this sequence.
    if (entries[i].generation != generation || entries[i].stopRequested) continue;
    Resume(i);
  }
}

void SequenceRunner::RunEndOfFrame() {
  inEndPass = true;
  const uint32_t n = static_cast<uint32_t>(entries.size());
  for (uint32_t i = 0; i < n; ++i) {
    Entry& e = entries[i];
    if (e.generation == 0 || e.resuming) continue;
    // Tested before the kind of wait, so a sequence in a timed wait is also dropped here when its
    // owner is gone.
    if (!OwnerAlive(e)) {
      Destroy(i);
      continue;
    }
    if (e.wait != SequenceWait::EndOfFrame) continue;
    // Matters for a sequence started during this pass in a reused slot further on: its wait is
    // meant for the next frame's rendering.
    if (e.waitedInEndPass && e.frame == Time::frameCount) continue;
    Resume(i);
  }
  inEndPass = false;
}
