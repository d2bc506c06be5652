#pragma once
// The engine's scheduler of timed sequences. It keeps every running sequence with its owner
// and what it waits for, resumes the ready ones at the sequence step of the frame and the
// end-of-frame waits after rendering, and drops sequences whose owner stopped being active.
// One runner belongs to each Engine and is Current() while it lives; game code uses the free
// functions of Sequence.h.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/animation/Sequence.h"
#include "platform/core/EngineCurrent.h"
#include "platform/core/ObjectHandle.h"

class Scene;
class Component;

class SequenceRunner : public EngineCurrent<SequenceRunner> {
 public:
  explicit SequenceRunner(Scene& scene);
  ~SequenceRunner();
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;

  // Owner null: the sequence belongs to no component.
  SequenceHandle Start(Sequence sequence, const Component* owner);
  void Stop(SequenceHandle handle);
  void StopAll(const Component& owner);
  bool IsRunning(SequenceHandle handle) const;
  size_t runningCount() const { return running; }

  // Frame steps, called by the engine.
  void RunFrame();
  void RunEndOfFrame();

  // Called by the awaitables as a sequence suspends.
  void Suspend(uint32_t entry, std::coroutine_handle<> waiting, const SequenceAwaiter& awaiter);
  // Called as the outermost sequence reaches its end.
  void Finished(uint32_t entry);

 private:
  struct Entry {
    uint32_t generation = 0;  // 0: free slot
    Sequence::Handle root;
    std::coroutine_handle<> current;  // the innermost sequence, which is the one waiting
    ComponentHandle owner;
    uint32_t ownerActivation = 0;
    bool hasOwner = false;
    bool resuming = false;  // inside its own resume
    bool stopRequested = false;
    bool finished = false;
    bool waitedInEndPass = false;
    SequenceWait wait = SequenceWait::None;
    double until = 0;
    int64_t frame = 0;  // frame in which it suspended
    const std::function<bool()>* predicate = nullptr;
  };

  bool OwnerAlive(const Entry& e) const;
  bool Ready(const Entry& e) const;
  void Resume(uint32_t index);
  void Destroy(uint32_t index);

  Scene& scene;
  std::vector<Entry> entries;
  std::vector<uint32_t> freeEntries;
  size_t running = 0;
  bool inEndPass = false;
};
