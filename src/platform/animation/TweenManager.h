#pragma once
// The engine's tween engine: a pool of tween records that never moves them in memory, the
// list of running tweens, and the per-frame update. One manager belongs to each Engine and is
// Current() while it lives; game code goes through Tween and TweenSequence. Killed records
// are reused only after every callback in progress has returned, so a callback may kill or
// start tweens freely.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/animation/Easing.h"
#include "platform/animation/Tween.h"
#include "platform/animation/TweenAccessor.h"
#include "platform/core/EngineCurrent.h"
#include "platform/math/Vector3.h"

class Scene;
class GameObject;

class TweenManager : public EngineCurrent<TweenManager> {
 public:
  explicit TweenManager(Scene& scene);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The tweens step, called by the engine once per frame.
  void Update();

  size_t activeCount() const { return alive; }
  // Records allocated so far (the pool only grows).
  size_t poolSize() const { return chunks.size() * kChunkSize; }

  // ----- used by Tween and TweenSequence ----------------------------------------------
  enum class Property : uint8_t {
    None,  // nothing to write (delayed calls)
    Custom,
    Position,
    PositionX,
    PositionY,
    PositionZ,
    LocalPosition,
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    Euler,
    LocalEuler,
    LocalScale,
  };
  enum class Kind : uint8_t { Value, Shake, Sequence };
  enum class Mode : uint8_t { Update, Complete, Silent };

  struct SequenceItem {
    double time = 0;
    double span = 0;
    uint32_t child = kNoChild;  // kNoChild: a callback
    uint32_t childGeneration = 0;
    std::function<void()> call;
  };
  static constexpr uint32_t kNoChild = std::numeric_limits<uint32_t>::max();

  // Everything of a record that goes back to its defaults when the record is reused.
  struct RecordState {
    uint32_t generation = 0;  // 0: free or killed
    Kind kind = Kind::Value;
    Property property = Property::None;
    uint8_t dims = 0;
    Ease ease = Easing::kDefaultTweenEase;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    bool relative = false, speedBased = false, snapping = false, unscaled = false, autoKill = true;
    bool started = false, playing = true, backwards = false, complete = false, nested = false;
    bool zeroPending = false;  // sequences: callbacks at time 0 still to run in this loop
    bool hasFrom = false;      // start from `start` instead of reading the property
    TweenTarget target;
    int loops = 1;
    float delay = 0, elapsedDelay = 0;
    double duration = 0;  // one loop (the speed, until started, when speed-based)
    double position = 0;  // along all loops, delay excluded
    int completedLoops = 0;
    int64_t createdFrame = 0;
    TweenValue start, end, change;
    // shake
    Vector3 shakeStrength;
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;
    // sequence
    double lastInsert = 0;
    double playhead = 0;
  };

  struct Record : RecordState {
    Record() = default;
    ~Record() { DestroyAccessor(); }
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    void DestroyAccessor();

    TweenAccessor* accessor = nullptr;
    void* accessorHeap = nullptr;  // set when the accessor did not fit inline
    size_t accessorHeapAlign = 0;
    alignas(16) unsigned char accessorStorage[64];

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onRewind, onKill;
    std::vector<Vector3> waypoints;   // shake offsets, the last one zero
    std::vector<SequenceItem> items;  // sequence timeline in the order added
  };

  // Creation: a fresh record, its handle returned through `out`.
  Record& Create(Kind kind, Property property, TweenTarget target, Tween& out);
  void InstallAccessor(Record& r, const TweenAccessorFactory& factory);
  // The live record a handle names, or null.
  Record* Find(const Tween& t);
  const Record* Find(const Tween& t) const;
  // Records of tweens that may still be configured (not started, not inside a sequence).
  Record* FindConfigurable(const Tween& t, const char* what);

  void Kill(const Tween& t, bool complete);
  void Complete(const Tween& t);
  void Rewind(const Tween& t, bool includeDelay, bool thenPlay);
  void Goto(const Tween& t, double seconds, bool andPlay);
  int KillWhere(const TweenTarget* target, bool complete);

  // Sequences.
  bool AddToSequence(const Tween& sequence, double at, const Tween& child, bool isJoin);
  bool AddCallback(const Tween& sequence, double at, std::function<void()> call);
  bool ShiftSequence(const Tween& sequence, double seconds);
  bool AppendInterval(const Tween& sequence, double seconds);
  double SequenceEnd(const Tween& sequence) const;
  double SequenceLastInsert(const Tween& sequence) const;

 private:
  static constexpr size_t kChunkSize = 1024;
  struct ActiveEntry {
    uint32_t index;
    uint32_t generation;
  };
  struct Outcome {
    int stepCompletes = 0;
    bool completed = false;
    bool rewound = false;
  };
  class CallbackScope;

  Record& At(uint32_t index) { return chunks[index / kChunkSize][index % kChunkSize]; }
  const Record& At(uint32_t index) const { return chunks[index / kChunkSize][index % kChunkSize]; }

  bool TargetAlive(const Record& r) const;
  GameObject* TargetObject(const Record& r) const;
  TweenValue Read(Record& r, GameObject* object);
  void Write(Record& r, GameObject* object, const TweenValue& value);

  void Step(uint32_t index, double dt);
  bool Startup(uint32_t index, Mode mode);
  void BuildShake(Record& r);
  void MoveTo(uint32_t index, double to, bool forward, Mode mode);
  void Render(uint32_t index, int loop, double t, Mode mode);
  void RenderProgress(uint32_t index, float eased, Mode mode);
  void SetPlayhead(uint32_t index, double playhead, Mode mode);
  void KillIndex(uint32_t index, bool fireKill);
  void CompleteIndex(uint32_t index);
  Record* SequenceForEdit(const Tween& sequence);
  void Release(Record& r);
  void FlushReleased();
  bool Fire(uint32_t index, uint32_t generation, std::function<void()> Record::*call);

  Scene& scene;
  std::vector<std::unique_ptr<Record[]>> chunks;
  uint32_t used = 0;  // records handed out at least once
  std::vector<uint32_t> freeSlots;
  std::vector<uint32_t> releasePending;
  std::vector<ActiveEntry> active;
  size_t alive = 0;
  int callbackDepth = 0;
};
