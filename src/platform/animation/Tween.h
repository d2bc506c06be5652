#pragma once
// Tweens: a property animated from its current value to an end value over a duration, on
// game time (or unscaled time), updated by the frame loop after the timed sequences.
//
//   Tween::LocalMove(t, {0, 2, 0}, 0.4f).SetEase(Ease::InOutSine).SetDelay(0.15f);
//   Tween::To(*this, [this] { return shown; }, [this](float v) { shown = v; }, 1.0f, 0.3f)
//       .SetEase(Ease::Linear).OnUpdate([this] { Redraw(); });
//   Tween pulse = Tween::Scale(t, 0.05f, 0.12f).SetRelative().SetLoops(2, LoopType::Yoyo);
//   pulse.Kill();
//
// A Tween is a generational handle: copying it is cheap, and once the tween is killed (or
// finishes and kills itself, the default) every copy stops naming it and its calls do
// nothing. A tween whose target object (or component) is destroyed is killed silently before
// it would touch it. Settings apply to tweens that have not started yet; the start value is
// read when the tween starts, after its delay.
//
// Sections: targets · creation · settings · callbacks · control · queries · all tweens.
#include <cstdint>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/animation/Easing.h"
#include "platform/animation/Sequence.h"
#include "platform/animation/TweenAccessor.h"
#include "platform/core/ObjectHandle.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class Component;
class GameObject;
class Transform;
class TweenManager;

enum class LoopType : uint8_t {
  Restart,  // every loop starts again from the start value
  Yoyo,     // odd loops play back towards the start value
};

enum class RotateMode : uint8_t {
  Fast,           // each Euler angle takes the short way (at most 180°)
  FastBeyond360,  // the Euler angles move by their full difference, whole turns included
};

// What a tween animates, checked for liveness before every read and write.
struct TweenTarget {
  ObjectHandle object;
  uint64_t component = 0;  // non-zero: that component must still be alive too

  TweenTarget() = default;
  TweenTarget(ObjectHandle h) : object(h) {}  // NOLINT: implicit by design
  TweenTarget(ComponentHandle h) : object(h.object), component(h.serial) {}
  TweenTarget(const GameObject& g);
  TweenTarget(const Component& c);
  bool valid() const { return object.valid(); }
};

class Tween {
 public:
  Tween() = default;

  // --- creation: transforms ----------------------------------------------------------
  static Tween Move(Transform& t, Vector3 end, float duration, bool snapping = false);
  static Tween MoveX(Transform& t, float end, float duration, bool snapping = false);
  static Tween MoveY(Transform& t, float end, float duration, bool snapping = false);
  static Tween MoveZ(Transform& t, float end, float duration, bool snapping = false);
  static Tween LocalMove(Transform& t, Vector3 end, float duration, bool snapping = false);
  static Tween LocalMoveX(Transform& t, float end, float duration, bool snapping = false);
  static Tween LocalMoveY(Transform& t, float end, float duration, bool snapping = false);
  static Tween LocalMoveZ(Transform& t, float end, float duration, bool snapping = false);
  // Euler angles in degrees (world or local).
  static Tween Rotate(Transform& t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform& t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
  // Local scale; the float form scales all three axes.
  static Tween Scale(Transform& t, Vector3 end, float duration);
  static Tween Scale(Transform& t, float end, float duration);
  // Shakes the local position: max(2, int(vibrato × duration)) segments, each heading the
  // previous one turned by 180° ± randomness degrees, shrinking linearly when fading out,
  // ending exactly on the start position. Draws from the global Random generator.
  static Tween ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                             bool snapping = false, bool fadeOut = true);
  static Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                             bool snapping = false, bool fadeOut = true);

  // --- creation: any property through a getter and a setter ---------------------------
  // The value type (float, Vector2, Vector3, Color) is the getter's return type. Material
  // and widget shortcuts are built on this with the widget's object or component as target.
  template <class Get, class Set, class T = std::decay_t<std::invoke_result_t<Get&>>>
  static Tween To(TweenTarget target, Get getter, Set setter, std::type_identity_t<T> end, float duration) {
    using A = CallableTweenAccessor<T, Get, Set>;
    struct Parts {
      Get& g;
      Set& s;
    } parts{getter, setter};
    TweenAccessorFactory f;
    f.size = sizeof(A);
    f.align = alignof(A);
    f.context = &parts;
    f.construct = [](void* memory, void* context) -> TweenAccessor* {
      auto* p = static_cast<Parts*>(context);
      return new (memory) A(std::move(p->g), std::move(p->s));
    };
    return CreateCustom(target, TweenTraits<T>::dims, TweenTraits<T>::ToValue(end), duration, f);
  }
  // Without a target the caller guarantees that what the getter and setter touch outlives
  // the tween (or kills it in time).
  template <class Get, class Set, class T = std::decay_t<std::invoke_result_t<Get&>>>
  static Tween To(Get getter, Set setter, std::type_identity_t<T> end, float duration) {
    return To(TweenTarget{}, std::move(getter), std::move(setter), end, duration);
  }
  // A value from `from` to `to`, handed to `onValue` on every update.
  static Tween Value(TweenTarget target, float from, float to, float duration, std::function<void(float)> onValue);
  // Calls `call` once after `delay` seconds (unscaled when asked).
  static Tween DelayedCall(float delay, std::function<void()> call, bool unscaled = false);

  // --- settings (chainable) ----------------------------------------------------------
  Tween& SetEase(Ease ease);
  // Waits before the first loop only.
  Tween& SetDelay(float seconds);
  // loops: 1 plays once, -1 loops without end.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The duration given at creation is a speed: units (degrees for rotations) per second.
  Tween& SetSpeedBased(bool on = true);
  // The end value given at creation is added to the start value read when the tween starts.
  Tween& SetRelative(bool on = true);
  // Starts from this value instead of the property's current one (written when it starts);
  // a float given to a vector tween stands for all three axes.
  Tween& SetFrom(float value);
  Tween& SetFrom(Vector3 value);
  Tween& SetFrom(Color value);
  // Update on unscaled time (true) or game time (false, the default).
  Tween& SetUpdate(bool unscaled);
  // With auto-kill off a finished tween stays, to be played backwards, rewound or restarted.
  Tween& SetAutoKill(bool on);
  // Ties a sequence, delayed call or getter/setter tween to an object or component: once that
  // is destroyed the tween ends without running another callback. Transform shortcuts and
  // shakes always belong to their transform's object.
  Tween& SetTarget(TweenTarget target);

  // --- callbacks (chainable; one of each kind, a new one replaces the old) --------------
  Tween& OnStart(std::function<void()> call);         // once, when it starts after the delay
  Tween& OnUpdate(std::function<void()> call);        // after every update that moved it
  Tween& OnStepComplete(std::function<void()> call);  // at the end of every loop
  Tween& OnComplete(std::function<void()> call);      // once, after the last step complete
  Tween& OnRewind(std::function<void()> call);        // when playing backwards reaches the start
  // When killed or after completing; a tween whose target died ends with no callback at all.
  Tween& OnKill(std::function<void()> call);

  // --- control -----------------------------------------------------------------------
  // Stops at once. With complete the tween first jumps to its end and its complete callback
  // runs (step complete does not); a tween that loops without end is just killed.
  void Kill(bool complete = false);
  // Jumps to the end and completes (nothing for endless loops).
  void Complete();
  void Pause();
  void Play();
  void TogglePause();
  void PlayForward();
  void PlayBackwards();
  // Back to the start, paused; Restart plays again. The delay runs again when included.
  // Both move without callbacks.
  void Rewind(bool includeDelay = true);
  void Restart(bool includeDelay = true);
  // Moves to `seconds` along all loops (delay excluded), without callbacks.
  void Goto(float seconds, bool andPlay = false);

  // --- queries -----------------------------------------------------------------------
  bool IsActive() const;   // not killed
  bool IsPlaying() const;  // active, not paused and not complete
  bool IsComplete() const;
  bool IsBackwards() const;
  // Seconds along the current loop, or along all loops.
  float Elapsed(bool includeLoops = true) const;
  // One loop, or all loops (-1 for endless); the delay is not part of it.
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const;
  int Loops() const;

  // --- all tweens --------------------------------------------------------------------
  // Kills every tween on `target`; returns how many.
  static int KillTarget(TweenTarget target, bool complete = false);
  static int KillAll(bool complete = false);
  static int ActiveCount();

  bool operator==(const Tween&) const = default;
  explicit operator bool() const { return IsActive(); }
  uint32_t index() const { return slot; }
  uint32_t generation() const { return gen; }

 protected:
  friend class TweenManager;
  Tween(uint32_t s, uint32_t g) : slot(s), gen(g) {}
  Tween& SetFromValue(TweenValue value, int dims);
  static Tween CreateCustom(TweenTarget target, int dims, TweenValue end, float duration,
                            const TweenAccessorFactory& factory);

  uint32_t slot = 0;
  uint32_t gen = 0;  // 0 names nothing
};

// In a timed sequence: `co_await WaitForCompletion(move);` continues once the tween has
// completed or been killed (at once when it already has).
SequenceAwaiter WaitForCompletion(Tween tween);
