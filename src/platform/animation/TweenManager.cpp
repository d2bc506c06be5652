/*
 * Advances tweens frame by frame and recycles their records. Update hands each due tween to Step,
 * which uses up the delay, reads the start values through Startup and calls MoveTo; MoveTo walks
 * the loops and renders through Render and RenderProgress, which write the property or, for a
 * sequence, call SetPlayhead, and that calls MoveTo again for the children. A record is identified
 * by slot and generation, and killing sets the generation to 0 at once while the slot is emptied
 * and reused only after the outermost callback scope closes. Setters and callbacks may kill the
 * running tween, so code that has run them compares the generation again before going on.
 */
#include "platform/animation/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/HandleGenerations.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

namespace {
// Absorbs rounding of summed frame steps at loop ends (a 0.5 s tween at 60 frames a second
// ends on its 30th frame).
constexpr double kSlack = 1e-5;
// Upper bound for the position of a tween that loops without end, so the clamp in MoveTo leaves
// its target time alone.
constexpr double kEndless = std::numeric_limits<double>::infinity();

Vector3 AsVector3(const TweenValue& v) { return TweenTraits<Vector3>::FromValue(v); }
TweenValue FromVector3(Vector3 v) { return TweenTraits<Vector3>::ToValue(v); }
TweenValue FromFloat(float v) { return TweenTraits<float>::ToValue(v); }

Vector3 Rounded(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

// The previous direction turned by 180° ± up to `randomness` degrees about a random axis.
Vector3 NextShakeDirection(Vector3 previous, float randomness) {
  // With a randomness of 0 the result is exactly this reversed direction.
  const Vector3 back = -previous;
  // The cross product of parallel vectors is zero and has no direction, so a nearly vertical
  // vector is crossed with right instead of up.
  const Vector3 helper = std::fabs(back.y) < 0.9f ? Vector3::up() : Vector3::right();
  Vector3 axis = Vector3::Cross(back, helper).normalized();
  // Spinning the axis about `back` keeps it perpendicular, so the next rotation turns `back` by
  // the full random angle.
  axis = Quaternion::AngleAxis(Random::Range(0.0f, 360.0f), back) * axis;
  return (Quaternion::AngleAxis(Random::Range(-randomness, randomness), axis) * back).normalized();
}
}  // namespace

// Defers the reuse of killed records until every callback in progress has returned.
class TweenManager::CallbackScope {
 public:
  // Scopes nest: Update holds one for its whole pass and the callbacks inside add their own, so
  // the count returns to 0 only when the outermost one ends.
  explicit CallbackScope(TweenManager& m) : mgr(m) { ++mgr.callbackDepth; }
  ~CallbackScope() {
    if (--mgr.callbackDepth == 0) mgr.FlushReleased();
  }
  CallbackScope(const CallbackScope&) = delete;
  CallbackScope& operator=(const CallbackScope&) = delete;

 private:
  TweenManager& mgr;
};

// The accessor was built by placement new, so its destructor is called by hand. Memory is freed
// only if it came from the heap, with the same alignment it was allocated with; an inline accessor
// leaves `accessorHeap` null.
void TweenManager::Record::DestroyAccessor() {
  if (!accessor) return;
  accessor->~TweenAccessor();
  if (accessorHeap) ::operator delete(accessorHeap, std::align_val_t(accessorHeapAlign));
  accessor = nullptr;
  accessorHeap = nullptr;
  accessorHeapAlign = 0;
}

TweenManager::TweenManager(Scene& s) : scene(s) {}
TweenManager::~TweenManager() = default;

// --- records -------------------------------------------------------------------------

TweenManager::Record& TweenManager::Create(Kind kind, Property property, TweenTarget target, Tween& out) {
  // Reuses the most recently freed slot, and takes a new one only when none is free.
  uint32_t index;
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    // Records live in blocks of their own, so adding a block moves none of them and a `Record&`
    // held across a callback stays valid even if the callback creates tweens.
    if (used == chunks.size() * kChunkSize) chunks.push_back(std::make_unique<Record[]>(kChunkSize));
    index = used++;
  }
  Record& r = At(index);
  // A new generation for each use of the slot keeps handles of its earlier twens from matching.
  r.generation = HandleGenerations::Next();
  r.kind = kind;
  r.property = property;
  r.target = target;
  // Update skips the tween until the frame count has passed this value, so it first moves in the
  // next frame.
  r.createdFrame = Time::frameCount;
  r.ease = kind == Kind::Value ? Easing::kDefaultTweenEase : Easing::kDefaultSequenceEase;
  // The entry keeps the generation too; if the slot is reused before the list is cleaned, the old
  // entry no longer matches and the new tween is not stepped twice.
  active.push_back({index, r.generation});
  ++alive;
  out = Tween(index, r.generation);
  return r;
}

// Builds the accessor inside the record if size and alignment fit, otherwise in an aligned heap
// block. The factory's context points to local variables of Tween::To, so construction must happen
// before that function returns.
void TweenManager::InstallAccessor(Record& r, const TweenAccessorFactory& f) {
  r.DestroyAccessor();
  void* memory = r.accessorStorage;
  if (f.size > sizeof(r.accessorStorage) || f.align > alignof(std::max_align_t) || f.align > 16) {
    r.accessorHeapAlign = f.align;
    r.accessorHeap = ::operator new(f.size, std::align_val_t(f.align));
    memory = r.accessorHeap;
  }
  r.accessor = f.construct(memory, f.context);
}

TweenManager::Record* TweenManager::Find(const Tween& t) {
  // Killed records have generation 0, so without the first test a default handle would match a
  // dead slot. The second keeps the lookup within slots that have been handed out.
  if (t.gen == 0 || t.slot >= used) return nullptr;
  Record& r = At(t.slot);
  return r.generation == t.gen ? &r : nullptr;
}

const TweenManager::Record* TweenManager::Find(const Tween& t) const {
  if (t.gen == 0 || t.slot >= used) return nullptr;
  const Record& r = At(t.slot);
  return r.generation == t.gen ? &r : nullptr;
}

// Returns null without a warning for a dead handle, and with one for a started or nested tween. A
// sequence copies its child's times when the child is added, so a later change to the child would
// not reach the timeline.
TweenManager::Record* TweenManager::FindConfigurable(const Tween& t, const char* what) {
  Record* r = Find(t);
  if (r && (r->started || r->nested)) {
    Log::Warning(std::string("Tween setting ignored once started or inside a sequence: ") + what);
    return nullptr;
  }
  return r;
}

// Dropping the callbacks and the accessor also releases whatever they captured.
void TweenManager::Release(Record& r) {
  r.DestroyAccessor();
  r.onStart = nullptr;
  r.onUpdate = nullptr;
  r.onStepComplete = nullptr;
  r.onComplete = nullptr;
  r.onRewind = nullptr;
  r.onKill = nullptr;
  r.waypoints.clear();  // capacity stays for the next user of the record
  r.items.clear();
  // Resets just the plain state in the base part; assigning a whole new Record would throw away
  // the vectors' capacity.
  static_cast<RecordState&>(r) = RecordState{};
}

// Called only at callback depth 0. A slot is offered to Create after its record has been emptied,
// so a new tween cannot inherit old settings.
void TweenManager::FlushReleased() {
  for (uint32_t index : releasePending) {
    Release(At(index));
    freeSlots.push_back(index);
  }
  releasePending.clear();
}

void TweenManager::KillIndex(uint32_t index, bool fireKill) {
  Record& r = At(index);
  // A second kill stops here, so the slot enters `releasePending` once and `alive` is reduced
  // once.
  if (r.generation == 0) return;
  // Cleared before the kill callback runs: inside it the tween's handles are already dead, and
  // another Kill does nothing.
  r.generation = 0;
  --alive;
  releasePending.push_back(index);
  // A sequence takes its children with it, and their own kill callbacks do not run.
  for (const SequenceItem& it : r.items)
    if (it.child != kNoChild && At(it.child).generation == it.childGeneration) KillIndex(it.child, false);
  if (fireKill && r.onKill) {
    CallbackScope scope(*this);
    r.onKill();
  }
  if (callbackDepth == 0) FlushReleased();
}

bool TweenManager::Fire(uint32_t index, uint32_t generation, std::function<void()> Record::*call) {
  // Returns whether the tween is still alive afterwards; on false the caller must stop using the
  // record.
  Record& r = At(index);
  if (r.generation != generation) return false;
  if (r.*call) {
    CallbackScope scope(*this);
    // Moved out while it runs, so that the callback may replace itself safely.
    std::function<void()> fn = std::move(r.*call);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; the test
    // below can then tell whether the callback installed a replacement.
    r.*call = nullptr;
    fn();
    // Put back for later loops and updates, unless the tween died or the callback set a new one.
    if (At(index).generation == generation && !(r.*call)) r.*call = std::move(fn);
  }
  return At(index).generation == generation;
}

// --- targets and properties ----------------------------------------------------------

bool TweenManager::TargetAlive(const Record& r) const {
  // A tween without a target counts as alive. With a component set, the lookup needs that
  // component and not just its object.
  if (!r.target.valid()) return true;
  if (r.target.component) return scene.Get(ComponentHandle{r.target.object, r.target.component}) != nullptr;
  return scene.Get(r.target.object) != nullptr;
}

GameObject* TweenManager::TargetObject(const Record& r) const {
  // Null means either no target or a dead one, so callers that must tell them apart also test
  // `target.valid()`.
  if (!r.target.valid()) return nullptr;
  if (r.target.component && !scene.Get(ComponentHandle{r.target.object, r.target.component})) return nullptr;
  return scene.Get(r.target.object);
}

TweenValue TweenManager::Read(Record& r, GameObject* object) {
  // Custom properties come before the object test because a getter and setter can work without a
  // target. Where nothing can be read, the stored start value is returned.
  if (r.property == Property::Custom) return r.accessor ? r.accessor->Read() : r.start;
  if (!object) return r.start;
  const Transform& t = object->transform();
  switch (r.property) {
    case Property::Position:
      return FromVector3(t.position());
    case Property::PositionX:
      return FromFloat(t.position().x);
    case Property::PositionY:
      return FromFloat(t.position().y);
    case Property::PositionZ:
      return FromFloat(t.position().z);
    case Property::LocalPosition:
      return FromVector3(t.localPosition());
    case Property::LocalPositionX:
      return FromFloat(t.localPosition().x);
    case Property::LocalPositionY:
      return FromFloat(t.localPosition().y);
    case Property::LocalPositionZ:
      return FromFloat(t.localPosition().z);
    case Property::Euler:
      return FromVector3(t.eulerAngles());
    case Property::LocalEuler:
      return FromVector3(t.localEulerAngles());
    case Property::LocalScale:
      return FromVector3(t.localScale());
    case Property::None:
    case Property::Custom:
      break;
  }
  return r.start;
}

void TweenManager::Write(Record& r, GameObject* object, const TweenValue& v) {
  if (r.property == Property::Custom) {
    if (r.accessor) r.accessor->Write(v);
    return;
  }
  if (!object) return;
  Transform& t = object->transform();
  // Replaces one axis of the current position and keeps the other two, so separate tweens on x and
  // y of the same transform can run together.
  auto axis = [&](Vector3 p, int i) {
    p[i] = v.v[0];
    return p;
  };
  switch (r.property) {
    case Property::Position:
      t.SetPosition(AsVector3(v));
      break;
    case Property::PositionX:
      t.SetPosition(axis(t.position(), 0));
      break;
    case Property::PositionY:
      t.SetPosition(axis(t.position(), 1));
      break;
    case Property::PositionZ:
      t.SetPosition(axis(t.position(), 2));
      break;
    case Property::LocalPosition:
      t.SetLocalPosition(AsVector3(v));
      break;
    case Property::LocalPositionX:
      t.SetLocalPosition(axis(t.localPosition(), 0));
      break;
    case Property::LocalPositionY:
      t.SetLocalPosition(axis(t.localPosition(), 1));
      break;
    case Property::LocalPositionZ:
      t.SetLocalPosition(axis(t.localPosition(), 2));
      break;
    case Property::Euler:
      // The angles are interpolated and the rotation is rebuilt from them at each write, which is
      // how a change of 720° makes two full turns.
      t.SetRotation(Quaternion::Euler(AsVector3(v)));
      break;
    case Property::LocalEuler:
      t.SetLocalRotation(Quaternion::Euler(AsVector3(v)));
      break;
    case Property::LocalScale:
      t.SetLocalScale(AsVector3(v));
      break;
    case Property::None:
    case Property::Custom:
      break;
  }
}

// --- the frame update ------------------------------------------------------------------

void TweenManager::Update() {
  // Held for the whole pass, so no slot changes owner while the loop runs.
  CallbackScope scope(*this);
  const int64_t frame = Time::frameCount;
  const size_t n = active.size();  // tweens started during the pass wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    // Copied, because a callback that creates a tween can grow `active` and move its entries.
    const ActiveEntry e = active[i];
    Record& r = At(e.index);
    // Nested tweens are moved by their sequence alone. The frame test also holds back tweens
    // created earlier in this same frame, which the count `n` includes.
    if (r.generation != e.generation || r.nested || !r.playing || r.createdFrame >= frame) continue;
    if (!TargetAlive(r)) {
      KillIndex(e.index, false);
      continue;
    }
    Step(e.index, r.unscaled ? Time::unscaledDeltaTime : Time::deltaTime);
  }
  // Done after the loop so that the indices above stay valid. Paused tweens keep their entry; dead
  // and nested ones lose it.
  std::erase_if(active, [this](const ActiveEntry& e) {
    const Record& r = At(e.index);
    return r.generation != e.generation || r.nested;
  });
}

void TweenManager::Step(uint32_t index, double dt) {
  Record& r = At(index);
  // Going backwards ignores the delay. A tween that has not started has nothing to play back and
  // just pauses.
  if (r.backwards) {
    if (!r.started) {
      r.playing = false;
      return;
    }
    MoveTo(index, r.position - dt, false, Mode::Update);
    return;
  }
  if (r.elapsedDelay < r.delay) {
    r.elapsedDelay += static_cast<float>(dt);
    if (r.elapsedDelay + kSlack < r.delay) return;
    // Time beyond the delay goes to the tween: with a delay of 0.1, 0.08 already waited and a step
    // of 0.05, it starts 0.03 s in. The slack can let the delay end slightly early, hence the
    // lower limit of 0.
    dt = std::max(0.0, static_cast<double>(r.elapsedDelay) - r.delay);
    r.elapsedDelay = r.delay;
  }
  if (!r.started && !Startup(index, Mode::Update)) return;
  if (r.complete) return;
  MoveTo(index, r.position + dt, true, Mode::Update);
}

bool TweenManager::Startup(uint32_t index, Mode mode) {
  Record& r = At(index);
  if (r.started) return true;
  const uint32_t gen = r.generation;
  // Set before any getter, setter or callback runs, so a call that comes back here returns at once
  // and settings are refused from now on.
  r.started = true;
  if (r.kind != Kind::Sequence) {
    GameObject* object = TargetObject(r);
    if (r.target.valid() && !object) {
      KillIndex(index, false);
      return false;
    }
    if (r.kind == Kind::Shake) {
      r.start = FromVector3(object->transform().localPosition());
      BuildShake(r);
    } else {
      if (!r.hasFrom) r.start = Read(r, object);
      TweenValue endValue = r.end;
      if (r.relative)
        for (int i = 0; i < r.dims; ++i) endValue.v[i] = r.start.v[i] + r.end.v[i];
      for (int i = 0; i < r.dims; ++i) r.change.v[i] = endValue.v[i] - r.start.v[i];
      const bool euler = r.property == Property::Euler || r.property == Property::LocalEuler;
      // From 350° to 10° the change is +20° instead of -340°.
      if (euler && !r.relative && r.rotateMode == RotateMode::Fast)
        for (int i = 0; i < 3; ++i) r.change.v[i] = Mathf::DeltaAngle(r.start.v[i], endValue.v[i]);
      // RenderProgress writes `end` itself at full progress, so it has to be the absolute value by
      // now.
      r.end = endValue;
      if (r.hasFrom) Write(r, object, r.start);
      if (r.speedBased) {
        double length = 0;
        for (int i = 0; i < r.dims; ++i) length += static_cast<double>(r.change.v[i]) * r.change.v[i];
        // Until here `duration` held the speed. A change of (3, 4, 0) has length 5, so at speed 10
        // it takes 0.5 s; a speed of 0 gives duration 0, which MoveTo treats as a jump to the end.
        r.duration = r.duration > 0 ? std::sqrt(length) / r.duration : 0;
      }
    }
  } else {
    // SetPlayhead fires callbacks lying strictly after the old playhead, which would miss those at
    // time 0; this flag lets them through once.
    r.zeroPending = true;
    r.playhead = 0;
  }
  // A silent start skips the start callback for good, since `started` is already set.
  if (mode != Mode::Silent) return Fire(index, gen, &Record::onStart);
  return true;
}

void TweenManager::BuildShake(Record& r) {
  // Waypoints are offsets from the start position. A vibrato of 10 over 0.5 s gives 5: four random
  // ones, faded by 1, 0.75, 0.5 and 0.25, and a last one of zero.
  const int segments = std::max(2, static_cast<int>(static_cast<float>(r.vibrato) * static_cast<float>(r.duration)));
  const float randomness = std::clamp(r.randomness, 0.0f, 180.0f);
  r.waypoints.resize(static_cast<size_t>(segments));
  Vector3 direction =
      Quaternion::Euler(Random::Range(-90.0f, 90.0f), Random::Range(0.0f, 360.0f), 0) * Vector3::forward();
  for (int i = 0; i < segments - 1; ++i) {
    if (i > 0) direction = NextShakeDirection(direction, randomness);
    const float fade = r.fadeOut ? static_cast<float>(segments - 1 - i) / static_cast<float>(segments - 1) : 1.0f;
    r.waypoints[static_cast<size_t>(i)] = Vector3::Scale(direction, r.shakeStrength) * fade;
  }
  r.waypoints.back() = Vector3::zero();
}

// Walks the tween from its position to `to`, loop by loop, rendering each loop end it
// passes, then runs the callbacks: update, one step complete per loop end, complete.
void TweenManager::MoveTo(uint32_t index, double to, bool forward, Mode mode) {
  Record& r = At(index);
  const uint32_t gen = r.generation;
  // A completed tween moves again only after going backwards or being rewound, which clear
  // `complete`.
  if (forward && r.complete) return;
  const double d = r.duration;
  const bool endless = r.loops < 0;
  // A loop count of 0 plays once. For endless tweens the 1 matters only with zero duration: they
  // complete after one loop, where walking loops of no length would never finish.
  const int loops = endless ? 1 : std::max(1, r.loops);
  const double full = endless ? kEndless : d * loops;
  to = std::clamp(to, 0.0, full);
  Outcome out;

  // Handled apart because the walks below divide by `d` or advance by it. A yoyo with an even
  // number of loops ends back on its start value.
  if (d <= 0) {
    r.position = 0;
    if (forward) {
      r.completedLoops = loops;
      const bool endsAtStart = r.loopType == LoopType::Yoyo && (loops % 2 == 0);
      RenderProgress(index, endsAtStart ? 0.0f : 1.0f, mode);
      out.stepCompletes = loops;
      out.completed = true;
    } else {
      r.completedLoops = 0;
      r.complete = false;
      RenderProgress(index, 0.0f, mode);
      out.rewound = true;
    }
  } else if (forward) {
    // With d = 0.5, three loops and a move from 0.4 to 1.2, this renders the ends at 0.5 and 1.0,
    // then loop 2 at 0.2, and counts two step completes.
    while (true) {
      const int loop = r.completedLoops;
      const double loopStart = loop * d, loopEnd = loopStart + d;
      if (to + kSlack < loopEnd) {
        r.position = to;
        Render(index, loop, to - loopStart, mode);
        break;
      }
      r.position = loopEnd;
      Render(index, loop, d, mode);
      if (At(index).generation != gen) return;
      ++r.completedLoops;
      ++out.stepCompletes;
      if (!endless && r.completedLoops >= loops) {
        r.position = full;
        out.completed = true;
        break;
      }
      if (r.kind == Kind::Sequence && r.loopType == LoopType::Restart) {
        // A restarting sequence first puts its children back without callbacks, so the next loop
        // has something to play; a yoyo sequence simply turns round. The flag below lets callbacks
        // at time 0 fire again in the new loop.
        SetPlayhead(index, 0, Mode::Silent);
        if (At(index).generation != gen) return;
        r.zeroPending = true;
      }
      // A step that lands on a loop end stays there for this frame; another turn would at once
      // overwrite the end value with the next loop's start.
      if (to <= loopEnd + kSlack) break;
    }
  } else {
    while (true) {
      // A position on a boundary belongs to the loop before it: with d = 0.5 and position 1.0 this
      // gives loop 1, played back from its end. At position 0 the formula gives -1, hence the
      // lower limit.
      const int loop = std::max(0, static_cast<int>(std::ceil((r.position - kSlack) / d)) - 1);
      const double loopStart = loop * d;
      r.completedLoops = loop;
      r.complete = false;
      if (to > loopStart + kSlack) {
        r.position = to;
        Render(index, loop, to - loopStart, mode);
        break;
      }
      r.position = loopStart;
      Render(index, loop, 0, mode);
      if (At(index).generation != gen) return;
      if (loop == 0) {
        r.position = 0;
        out.rewound = true;
        break;
      }
      ++out.stepCompletes;
      if (r.kind == Kind::Sequence && r.loopType == LoopType::Restart) {
        // Crossing a restart boundary backwards, the children jump silently to the end of the
        // earlier loop, from where they are played back.
        SetPlayhead(index, d, Mode::Silent);
        if (At(index).generation != gen) return;
      }
      if (to >= loopStart - kSlack) break;
    }
  }

  if (At(index).generation != gen) return;
  if (out.completed) {
    r.complete = true;
    // Nested tweens keep `playing`, since their sequence decides when they move.
    if (!r.nested) r.playing = false;
  }
  if (out.rewound && !r.nested) r.playing = false;
  if (mode == Mode::Silent) return;
  if (!Fire(index, gen, &Record::onUpdate)) return;
  if (mode == Mode::Update)
    for (int k = 0; k < out.stepCompletes; ++k)
      if (!Fire(index, gen, &Record::onStepComplete)) return;
  // `complete` is tested again because an update or step callback may have rewound the tween.
  if (out.completed && r.complete) {
    if (!Fire(index, gen, &Record::onComplete)) return;
    // Checked after the complete callback, so a restart from inside it keeps the tween alive.
    // Nested tweens stay as well, because their sequence may play them again.
    if (!r.nested && r.autoKill && r.complete) KillIndex(index, true);
    return;
  }
  if (out.rewound) Fire(index, gen, &Record::onRewind);
}

void TweenManager::Render(uint32_t index, int loop, double t, Mode mode) {
  const Record& r = At(index);
  const double d = r.duration;
  // Odd yoyo loops mirror time before easing: with d = 0.5, t = 0.1 renders what the forward loop
  // shows at 0.4.
  const double local = (r.loopType == LoopType::Yoyo && (loop % 2 == 1)) ? d - t : t;
  const float u = d > 0 ? static_cast<float>(local / d) : 1.0f;
  RenderProgress(index, Easing::Evaluate(r.ease, u), mode);
}

void TweenManager::RenderProgress(uint32_t index, float eased, Mode mode) {
  Record& r = At(index);
  switch (r.kind) {
    case Kind::Value: {
      // Nothing to write; such a tween only lets time pass for its callbacks.
      if (r.property == Property::None) return;
      GameObject* object = TargetObject(r);
      if (r.target.valid() && !object) return;
      TweenValue v;
      if (eased == 1.0f) {
        v = r.end;  // exactly the end value, not start + change
      } else if (eased == 0.0f) {
        v = r.start;
      } else {
        for (int i = 0; i < r.dims; ++i) v.v[i] = r.start.v[i] + r.change.v[i] * eased;
      }
      if (r.snapping)
        for (int i = 0; i < r.dims; ++i) v.v[i] = std::round(v.v[i]);
      Write(r, object, v);
      return;
    }
    case Kind::Shake: {
      GameObject* object = TargetObject(r);
      if (!object || r.waypoints.empty()) return;
      const Vector3 origin = AsVector3(r.start);
      Vector3 p = origin;
      // At full progress the position is exactly the origin, without snapping, so the transform
      // returns to where it was.
      if (eased < 1.0f) {
        const size_t n = r.waypoints.size();
        // With 5 waypoints and progress 0.5, s is 2.5: halfway from waypoint 1 to waypoint 2.
        // Negative progress is raised to 0 before the cast to an unsigned index.
        const float s = std::max(0.0f, eased) * static_cast<float>(n);
        const size_t i = std::min(n - 1, static_cast<size_t>(s));
        const Vector3 from = i == 0 ? Vector3::zero() : r.waypoints[i - 1];
        p = origin + Vector3::LerpUnclamped(from, r.waypoints[i], s - static_cast<float>(i));
        if (r.snapping) p = Rounded(p);
      }
      object->transform().SetLocalPosition(p);
      return;
    }
    case Kind::Sequence:
      // The sequence's own ease bends the time its children see, on top of their own eases.
      SetPlayhead(index, static_cast<double>(eased) * r.duration, mode);
      return;
  }
}

// Moves a sequence's playhead, bringing its tweens to the new time and running the callbacks
// passed on the way: in timeline order going forward, in reverse order going back.
void TweenManager::SetPlayhead(uint32_t index, double b, Mode mode) {
  Record& seq = At(index);
  const uint32_t gen = seq.generation;
  const double a = seq.playhead;
  seq.playhead = b;
  const bool fire = mode != Mode::Silent;
  if (b >= a) {
    const bool zero = seq.zeroPending;
    // Cleared on silent moves too, so callbacks at time 0 that a silent move passes are skipped
    // and not fired late.
    seq.zeroPending = false;
    for (size_t i = 0; i < seq.items.size(); ++i) {
      SequenceItem& it = seq.items[i];
      if (it.child == kNoChild) {
        // The old time is excluded and the new one included, so a callback at 0.5 fires once over
        // the steps 0.4, 0.5, 0.6.
        const bool passed = (a < it.time && it.time <= b) || (zero && it.time <= 0);
        if (fire && passed && it.call) {
          CallbackScope scope(*this);
          it.call();
        }
      } else {
        Record& c = At(it.child);
        if (c.generation != it.childGeneration) continue;
        const double local = std::clamp(b - it.time, 0.0, it.span);
        if (!c.started) {
          // A child starts only when the playhead reaches it, so it reads its start value after
          // earlier children have moved the property.
          if (b < it.time) continue;
          if (!Startup(it.child, mode)) continue;
          MoveTo(it.child, local, true, mode);
        } else if (!c.complete && (local > c.position || local >= it.span)) {
          // A child with no length never has `local` above its position; the test against the span
          // lets it complete again after the sequence went back over it.
          MoveTo(it.child, local, true, mode);
        }
      }
      if (At(index).generation != gen) return;
    }
  } else {
    // Last added first, so with x going 0 to 1 and then 1 to 2, rewinding writes 1 and then 0,
    // leaving the first start value in place.
    for (size_t i = seq.items.size(); i-- > 0;) {
      SequenceItem& it = seq.items[i];
      if (it.child == kNoChild) {
        // Mirrors the forward test: a callback at 0.5 fires when going from 0.6 to 0.5, and not
        // again when the playhead leaves 0.5 forwards.
        if (fire && b <= it.time && it.time < a && it.call) {
          CallbackScope scope(*this);
          it.call();
        }
      } else {
        Record& c = At(it.child);
        if (c.generation != it.childGeneration || !c.started) continue;
        const double local = std::clamp(b - it.time, 0.0, it.span);
        // A completed child with no length is at position 0 and cannot go lower, so the second
        // test undoes it once the playhead is before its time.
        if (local < c.position || (c.complete && it.span <= 0 && b < it.time)) MoveTo(it.child, local, false, mode);
      }
      if (At(index).generation != gen) return;
    }
  }
}

// --- control -------------------------------------------------------------------------------

void TweenManager::CompleteIndex(uint32_t index) {
  Record& r = At(index);
  if (r.loops < 0 || r.complete) return;
  if (!r.started) {
    r.elapsedDelay = r.delay;
    if (!Startup(index, Mode::Complete)) return;
  }
  // Computed after Startup, which turns the speed of a speed-based tween into its real duration.
  const double full = r.duration * std::max(1, r.loops);
  MoveTo(index, full, true, Mode::Complete);
}

void TweenManager::Kill(const Tween& t, bool complete) {
  CallbackScope scope(*this);
  Record* r = Find(t);
  if (!r || r->nested) return;
  if (complete) CompleteIndex(t.slot);
  // Completing may already have killed the tween through auto-kill; the test keeps its kill
  // callback from running twice.
  if (At(t.slot).generation == t.gen) KillIndex(t.slot, true);
}

void TweenManager::Complete(const Tween& t) {
  CallbackScope scope(*this);
  Record* r = Find(t);
  if (!r || r->nested) return;
  CompleteIndex(t.slot);
}

void TweenManager::Rewind(const Tween& t, bool includeDelay, bool thenPlay) {
  CallbackScope scope(*this);
  Record* r = Find(t);
  if (!r || r->nested) return;
  // Only a started tween that has moved needs its property written back. It stays started, so its
  // start value is not read again and its start callback does not run again.
  if (r->started && (r->position > 0 || r->complete)) MoveTo(t.slot, 0, false, Mode::Silent);
  if (At(t.slot).generation != t.gen) return;
  r->position = 0;
  r->completedLoops = 0;
  r->complete = false;
  r->backwards = false;
  if (includeDelay) r->elapsedDelay = 0;
  r->playing = thenPlay;
}

void TweenManager::Goto(const Tween& t, double seconds, bool andPlay) {
  CallbackScope scope(*this);
  Record* r = Find(t);
  if (!r || r->nested) return;
  if (!r->started) {
    // Jumping skips what is left of the delay and starts the tween silently.
    r->elapsedDelay = r->delay;
    if (!Startup(t.slot, Mode::Silent)) return;
  }
  const bool forward = seconds >= r->position;
  if (forward && r->complete) return;
  MoveTo(t.slot, seconds, forward, Mode::Silent);
  if (At(t.slot).generation != t.gen) return;
  // A jump to the end leaves the tween stopped but alive, because silent moves return before the
  // auto-kill.
  r->playing = andPlay && !r->complete;
}

int TweenManager::KillWhere(const TweenTarget* target, bool complete) {
  // Collected first, because callbacks run by Kill can add entries to `active` and upset a loop
  // over it.
  std::vector<Tween> victims;
  for (const ActiveEntry& e : active) {
    const Record& r = At(e.index);
    if (r.generation != e.generation || r.nested) continue;
    // A target without a component matches tweens on the object and on its components; a null
    // target matches everything.
    if (target &&
        !(r.target.object == target->object && (target->component == 0 || r.target.component == target->component)))
      continue;
    victims.push_back(Tween(e.index, e.generation));
  }
  int killed = 0;
  // An earlier victim's callback may have killed this one already; then it is not counted.
  for (const Tween& t : victims)
    if (Find(t)) {
      Kill(t, complete);
      ++killed;
    }
  return killed;
}

// --- sequences -------------------------------------------------------------------------------

TweenManager::Record* TweenManager::SequenceForEdit(const Tween& sequence) {
  Record* s = Find(sequence);
  if (!s || s->kind != Kind::Sequence) return nullptr;
  if (s->started || s->nested) {
    Log::Warning("Tween sequence can no longer change: it has started or belongs to another sequence");
    return nullptr;
  }
  return s;
}

bool TweenManager::AddToSequence(const Tween& sequence, double at, const Tween& child, bool isJoin) {
  Record* s = SequenceForEdit(sequence);
  if (!s) return false;
  Record* c = Find(child);
  if (!c || c == s || c->nested || c->started) {
    Log::Warning("Tween sequence: only a fresh tween that belongs to no sequence can be added");
    return false;
  }
  // The timeline needs a finite span for each child.
  if (c->loops < 0) {
    Log::Warning("Tween sequence: an endless tween plays one loop inside a sequence");
    c->loops = 1;
  }
  // The real duration would be known only once the child starts, but the span is needed now.
  if (c->speedBased) {
    Log::Warning("Tween sequence: a speed-based tween takes its speed as seconds inside a sequence");
    c->speedBased = false;
  }
  c->nested = true;
  // The delay becomes part of the child's place: added at 1 with a delay of 0.2 it starts at 1.2.
  // With two loops of 0.3 s its span is 0.6, and the sequence lasts at least 1.8.
  const double time = at + c->delay;
  c->delay = 0;
  c->elapsedDelay = 0;
  const double span = c->duration * std::max(1, c->loops);
  s->items.push_back({time, span, child.slot, child.gen, {}});
  // A joined child leaves the mark where it was, so further joins can line up with the same
  // insert.
  if (!isJoin) s->lastInsert = at;
  s->duration = std::max(s->duration, time + span);
  return true;
}

bool TweenManager::AddCallback(const Tween& sequence, double at, std::function<void()> call) {
  Record* s = SequenceForEdit(sequence);
  if (!s) return false;
  // Negative times are raised to 0, where the callback fires at the very start.
  s->items.push_back({std::max(0.0, at), 0, kNoChild, 0, std::move(call)});
  s->duration = std::max(s->duration, at);
  return true;
}

bool TweenManager::ShiftSequence(const Tween& sequence, double seconds) {
  Record* s = SequenceForEdit(sequence);
  if (!s || seconds <= 0) return false;
  // Items, duration and insert mark move by the same amount, which opens a gap at the front and
  // keeps their spacing.
  for (SequenceItem& it : s->items) it.time += seconds;
  s->duration += seconds;
  s->lastInsert += seconds;
  return true;
}

bool TweenManager::AppendInterval(const Tween& sequence, double seconds) {
  Record* s = SequenceForEdit(sequence);
  if (!s || seconds <= 0) return false;
  // The mark moves to the start of the new gap, before the duration grows past it.
  s->lastInsert = s->duration;
  s->duration += seconds;
  return true;
}

double TweenManager::SequenceEnd(const Tween& sequence) const {
  // Length of one loop of the sequence as built so far; a dead handle gives 0.
  const Record* s = Find(sequence);
  return s ? s->duration : 0;
}

double TweenManager::SequenceLastInsert(const Tween& sequence) const {
  const Record* s = Find(sequence);
  return s ? s->lastInsert : 0;
}
