/*
 * Turns tween calls into records held by the current TweenManager and changes those records
 * through handles. A creation call makes a record, fills in end value and duration, and returns a
 * Tween that names it by index and generation. Chained setters, controls and queries look the
 * record up again each time, so on a tween that is gone they do nothing or answer false or 0.
 * TweenSequence is a handle to a record of its own, and its methods place other tweens and
 * callbacks at times along it.
 */
#include "platform/animation/Tween.h"

#include <algorithm>

#include "platform/animation/TweenManager.h"
#include "platform/animation/TweenSequence.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace {
using Property = TweenManager::Property;
using Kind = TweenManager::Kind;

// Used where something is created, so that a missing engine is logged. The setters, controls and
// queries ask for Current() themselves and stay silent.
TweenManager* Manager() {
  TweenManager* m = TweenManager::Current();
  if (!m) Log::Error("Tween ignored: no engine is running");
  return m;
}

// Shared by the transform tweens. The property picks what is driven, and dims says how many
// numbers of the end value count: 1 for a single axis, 3 for a vector. A negative duration becomes
// 0. Without an engine the empty Tween comes back, and chained calls on it have no effect.
Tween CreateTransform(Property property, Transform& t, int dims, TweenValue end, float duration, bool snapping) {
  Tween out;
  TweenManager* m = Manager();
  if (!m) return out;
  TweenManager::Record& r = m->Create(Kind::Value, property, TweenTarget(t.gameObject()), out);
  r.dims = static_cast<uint8_t>(dims);
  r.end = end;
  r.duration = std::max(0.0f, duration);
  r.snapping = snapping;
  return out;
}

TweenValue V3(Vector3 v) { return TweenTraits<Vector3>::ToValue(v); }
TweenValue F(float v) { return TweenTraits<float>::ToValue(v); }

// A shake has strength per axis in place of an end value and is tied to the local position. Its
// kind also makes SetFrom and SetSpeedBased skip it.
Tween CreateShake(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                  bool fadeOut) {
  Tween out;
  TweenManager* m = Manager();
  if (!m) return out;
  TweenManager::Record& r = m->Create(Kind::Shake, Property::LocalPosition, TweenTarget(t.gameObject()), out);
  r.dims = 3;
  r.duration = std::max(0.0f, duration);
  r.shakeStrength = strength;
  r.vibrato = vibrato;
  r.randomness = randomness;
  r.snapping = snapping;
  r.fadeOut = fadeOut;
  return out;
}
}  // namespace

// Keeps the object's handle, not its address, so the target does not depend on the object staying
// where it is.
TweenTarget::TweenTarget(const GameObject& g) : object(g.handle()) {}
TweenTarget::TweenTarget(const Component& c) : TweenTarget(c.handle()) {}

// --- creation ----------------------------------------------------------------------------

Tween Tween::Move(Transform& t, Vector3 end, float d, bool snap) {
  return CreateTransform(Property::Position, t, 3, V3(end), d, snap);
}
// A one-axis tween has dims 1, so a later SetFrom must pass a single number; a Vector3 is refused
// with a warning.
Tween Tween::MoveX(Transform& t, float end, float d, bool snap) {
  return CreateTransform(Property::PositionX, t, 1, F(end), d, snap);
}
Tween Tween::MoveY(Transform& t, float end, float d, bool snap) {
  return CreateTransform(Property::PositionY, t, 1, F(end), d, snap);
}
Tween Tween::MoveZ(Transform& t, float end, float d, bool snap) {
  return CreateTransform(Property::PositionZ, t, 1, F(end), d, snap);
}
Tween Tween::LocalMove(Transform& t, Vector3 end, float d, bool snap) {
  return CreateTransform(Property::LocalPosition, t, 3, V3(end), d, snap);
}
Tween Tween::LocalMoveX(Transform& t, float end, float d, bool snap) {
  return CreateTransform(Property::LocalPositionX, t, 1, F(end), d, snap);
}
Tween Tween::LocalMoveY(Transform& t, float end, float d, bool snap) {
  return CreateTransform(Property::LocalPositionY, t, 1, F(end), d, snap);
}
Tween Tween::LocalMoveZ(Transform& t, float end, float d, bool snap) {
  return CreateTransform(Property::LocalPositionZ, t, 1, F(end), d, snap);
}

Tween Tween::Rotate(Transform& t, Vector3 euler, float d, RotateMode mode) {
  Tween out = CreateTransform(Property::Euler, t, 3, V3(euler), d, false);
  // CreateTransform returns just the handle, so the record is looked up again to store the mode.
  // Without an engine there is none, and the step is skipped.
  if (auto* m = TweenManager::Current())
    if (auto* r = m->Find(out)) r->rotateMode = mode;
  return out;
}
Tween Tween::LocalRotate(Transform& t, Vector3 euler, float d, RotateMode mode) {
  Tween out = CreateTransform(Property::LocalEuler, t, 3, V3(euler), d, false);
  if (auto* m = TweenManager::Current())
    if (auto* r = m->Find(out)) r->rotateMode = mode;
  return out;
}

Tween Tween::Scale(Transform& t, Vector3 end, float d) {
  return CreateTransform(Property::LocalScale, t, 3, V3(end), d, false);
}
// One number scales all axes alike: an end of 2 becomes {2, 2, 2}.
Tween Tween::Scale(Transform& t, float end, float d) { return Scale(t, Vector3{end, end, end}, d); }

Tween Tween::ShakePosition(Transform& t, float d, float strength, int vibrato, float randomness, bool snap, bool fade) {
  return CreateShake(t, d, Vector3{strength, strength, strength}, vibrato, randomness, snap, fade);
}
Tween Tween::ShakePosition(Transform& t, float d, Vector3 strength, int vibrato, float randomness, bool snap,
                           bool fade) {
  return CreateShake(t, d, strength, vibrato, randomness, snap, fade);
}

// For values that are not a built-in transform property: the record gets its accessor from the
// factory. The caller's dims must match the value type, because SetFromValue compares against it
// later.
Tween Tween::CreateCustom(TweenTarget target, int dims, TweenValue end, float duration,
                          const TweenAccessorFactory& factory) {
  Tween out;
  TweenManager* m = Manager();
  if (!m) return out;
  TweenManager::Record& r = m->Create(Kind::Value, Property::Custom, target, out);
  m->InstallAccessor(r, factory);
  r.dims = static_cast<uint8_t>(dims);
  r.end = end;
  r.duration = std::max(0.0f, duration);
  return out;
}

Tween Tween::Value(TweenTarget target, float from, float to, float duration, std::function<void(float)> onValue) {
  // The getter answers `from` however often it is asked, so the tween has a start value without
  // any stored property behind it. The setter just passes the number on, and an empty callback is
  // allowed.
  return To(
      target, [from] { return from; },
      [call = std::move(onValue)](float v) {
        if (call) call(v);
      },
      to, duration);
}

Tween Tween::DelayedCall(float delay, std::function<void()> call, bool unscaled) {
  Tween out;
  TweenManager* m = Manager();
  if (!m) return out;
  // A tween that drives nothing: its duration serves as the delay and its completion makes the
  // call. With no property set, SetTarget accepts it, so the call can be tied to an object
  // afterwards.
  TweenManager::Record& r = m->Create(Kind::Value, Property::None, TweenTarget{}, out);
  r.duration = std::max(0.0f, delay);
  r.ease = Ease::Linear;
  r.unscaled = unscaled;
  // The call occupies the completion slot, so using OnComplete on the returned tween replaces it.
  r.onComplete = std::move(call);
  return out;
}

// --- settings ------------------------------------------------------------------------------

namespace {
// For settings the manager may refuse; it gets the setting's name along with the tween. If it
// returns no record the change is skipped, and the tween is still returned so that the chain goes
// on.
template <class F>
Tween& Configure(Tween& t, const char* what, F&& change) {
  if (TweenManager* m = TweenManager::Current())
    if (TweenManager::Record* r = m->FindConfigurable(t, what)) change(*r);
  return t;
}
// For changes allowed on any tween that can still be found, whatever its state.
template <class F>
Tween& Edit(Tween& t, F&& change) {
  if (TweenManager* m = TweenManager::Current())
    if (TweenManager::Record* r = m->Find(t)) change(*r);
  return t;
}
}  // namespace

Tween& Tween::SetEase(Ease ease) {
  return Edit(*this, [ease](auto& r) { r.ease = ease; });
}
Tween& Tween::SetDelay(float seconds) {
  return Configure(*this, "delay", [seconds](auto& r) {
    // A tween already inside a sequence keeps the delay it had; a negative delay counts as 0.
    if (!r.nested) r.delay = std::max(0.0f, seconds);
  });
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  return Configure(*this, "loops", [loops, type](auto& r) {
    // Any negative count means endless and is stored as -1, while 0 is raised to 1. So -3 gives
    // -1, 0 gives 1 and 5 stays 5.
    r.loops = loops < 0 ? -1 : std::max(1, loops);
    // An endless child would leave its sequence without a finite length, so it plays once.
    if (r.nested && r.loops < 0) r.loops = 1;
    r.loopType = type;
  });
}
Tween& Tween::SetSpeedBased(bool on) {
  return Configure(*this, "speed-based", [on](auto& r) {
    // Shakes, sequences and nested tweens ignore the setting without a message.
    if (r.kind == TweenManager::Kind::Value && !r.nested) r.speedBased = on;
  });
}
Tween& Tween::SetRelative(bool on) {
  return Configure(*this, "relative", [on](auto& r) { r.relative = on; });
}
// Stores an explicit start value and marks it as given. The value must have as many numbers as the
// tween, with one exception: a single number is spread over a three-number tween, so SetFrom(0.5f)
// on a Scale tween starts at {0.5, 0.5, 0.5}. A float given to a four-number colour tween is
// refused.
Tween& Tween::SetFromValue(TweenValue value, int dims) {
  return Configure(*this, "from", [&](auto& r) {
    // Shakes, sequences and delayed calls have no start value to replace.
    if (r.kind != TweenManager::Kind::Value || r.property == Property::None) return;
    if (dims == 1 && r.dims == 3)
      value = TweenTraits<Vector3>::ToValue({value.v[0], value.v[0], value.v[0]});
    else if (r.dims != dims) {
      Log::Warning("Tween from-value ignored: it is not of the tweened type");
      return;
    }
    r.hasFrom = true;
    r.start = value;
  });
}
Tween& Tween::SetFrom(float value) { return SetFromValue(TweenTraits<float>::ToValue(value), 1); }
Tween& Tween::SetFrom(Vector3 value) { return SetFromValue(TweenTraits<Vector3>::ToValue(value), 3); }
Tween& Tween::SetFrom(Color value) { return SetFromValue(TweenTraits<Color>::ToValue(value), 4); }
Tween& Tween::SetUpdate(bool unscaled) {
  return Edit(*this, [unscaled](auto& r) { r.unscaled = unscaled; });
}
Tween& Tween::SetAutoKill(bool on) {
  return Edit(*this, [on](auto& r) { r.autoKill = on; });
}
Tween& Tween::SetTarget(TweenTarget target) {
  return Edit(*this, [target](auto& r) {
    // A shake counts as a transform tween too. Custom tweens, delayed calls and sequences may
    // change target.
    const bool ownsTransform =
        r.kind == TweenManager::Kind::Shake || (r.property != Property::None && r.property != Property::Custom);
    if (ownsTransform) {
      Log::Warning("Tween target not changed: a transform tween belongs to its transform's object");
      return;
    }
    r.target = target;
  });
}

// --- callbacks -------------------------------------------------------------------------------

Tween& Tween::OnStart(std::function<void()> call) {
  // Each callback has one slot, so a second call replaces the first function and an empty one
  // clears it. Capturing by reference is enough here, because Edit runs the lambda before it
  // returns.
  return Edit(*this, [&](auto& r) { r.onStart = std::move(call); });
}
Tween& Tween::OnUpdate(std::function<void()> call) {
  return Edit(*this, [&](auto& r) { r.onUpdate = std::move(call); });
}
Tween& Tween::OnStepComplete(std::function<void()> call) {
  return Edit(*this, [&](auto& r) { r.onStepComplete = std::move(call); });
}
Tween& Tween::OnComplete(std::function<void()> call) {
  return Edit(*this, [&](auto& r) { r.onComplete = std::move(call); });
}
Tween& Tween::OnRewind(std::function<void()> call) {
  return Edit(*this, [&](auto& r) { r.onRewind = std::move(call); });
}
Tween& Tween::OnKill(std::function<void()> call) {
  return Edit(*this, [&](auto& r) { r.onKill = std::move(call); });
}

// --- control ----------------------------------------------------------------------------------

void Tween::Kill(bool complete) {
  // Killing, completing, rewinding and jumping go through the manager, while pausing and changing
  // direction only set flags on the record.
  if (TweenManager* m = TweenManager::Current()) m->Kill(*this, complete);
}
void Tween::Complete() {
  if (TweenManager* m = TweenManager::Current()) m->Complete(*this);
}
void Tween::Pause() {
  Edit(*this, [](auto& r) {
    // A nested tween has no play state of its own to change here; pause the sequence instead.
    if (!r.nested) r.playing = false;
  });
}
void Tween::Play() {
  Edit(*this, [](auto& r) {
    // A tween that finished forwards has nothing left to play and stays stopped; Restart is the
    // way to run it again.
    if (!r.nested) r.playing = !(r.complete && !r.backwards);
  });
}
void Tween::TogglePause() {
  // A finished tween does not count as playing, so it takes the Play branch, which leaves it
  // stopped if it ran forwards.
  if (IsPlaying()) {
    Pause();
  } else {
    Play();
  }
}
void Tween::PlayForward() {
  Edit(*this, [](auto& r) {
    if (r.nested) return;
    r.backwards = false;
    r.playing = !r.complete;
  });
}
void Tween::PlayBackwards() {
  Edit(*this, [](auto& r) {
    if (r.nested) return;
    r.backwards = true;
    // Cleared so that a tween standing at its end can run back; while it is set, IsPlaying stays
    // false.
    r.complete = false;
    // Going back needs some way already covered. On a tween that has not started or stands at 0
    // this stops playback, even if it was about to begin.
    r.playing = r.started && r.position > 0;
  });
}
void Tween::Rewind(bool includeDelay) {
  if (TweenManager* m = TweenManager::Current()) m->Rewind(*this, includeDelay, false);
}
void Tween::Restart(bool includeDelay) {
  // Same manager call as Rewind; only the last flag differs.
  if (TweenManager* m = TweenManager::Current()) m->Rewind(*this, includeDelay, true);
}
void Tween::Goto(float seconds, bool andPlay) {
  if (TweenManager* m = TweenManager::Current()) m->Goto(*this, std::max(0.0f, seconds), andPlay);
}

// --- queries ------------------------------------------------------------------------------------

namespace {
// Gives the queries a read-only record, or null when the engine or the tween is gone.
const TweenManager::Record* Look(const Tween& t) {
  const TweenManager* m = TweenManager::Current();
  return m ? m->Find(t) : nullptr;
}
}  // namespace

// Paused and completed tweens still count as active as long as their record can be found.
bool Tween::IsActive() const { return Look(*this) != nullptr; }
bool Tween::IsPlaying() const {
  const auto* r = Look(*this);
  return r && r->playing && !r->complete;
}
bool Tween::IsComplete() const {
  const auto* r = Look(*this);
  return r && r->complete;
}
bool Tween::IsBackwards() const {
  const auto* r = Look(*this);
  return r && r->backwards;
}
// Position runs on across loops, so the time within the current loop is what remains after the
// finished ones. With a duration of 2, a position of 5 and 2 completed loops, the result is 1, or
// 5 with includeLoops.
float Tween::Elapsed(bool includeLoops) const {
  const auto* r = Look(*this);
  if (!r) return 0;
  if (includeLoops || r->duration <= 0) return static_cast<float>(r->position);
  const double inLoop = r->position - r->completedLoops * r->duration;
  // At the end the subtraction would give 0: 3 loops of 2 seconds leave 6 - 3 * 2. A complete
  // tween therefore reports its full duration.
  return static_cast<float>(r->complete ? r->duration : std::max(0.0, inLoop));
}
float Tween::Duration(bool includeLoops) const {
  const auto* r = Look(*this);
  if (!r) return 0;
  if (!includeLoops) return static_cast<float>(r->duration);
  // Endless tweens report -1, which callers must test before calculating with it. Four loops of
  // 1.5 seconds give 6; the delay is not included.
  return r->loops < 0 ? -1.0f : static_cast<float>(r->duration * r->loops);
}
int Tween::CompletedLoops() const {
  const auto* r = Look(*this);
  return r ? r->completedLoops : 0;
}
int Tween::Loops() const {
  const auto* r = Look(*this);
  return r ? r->loops : 0;
}

int Tween::KillTarget(TweenTarget target, bool complete) {
  TweenManager* m = TweenManager::Current();
  // The target's address acts as a filter for KillWhere; KillAll passes null there to apply none.
  return m ? m->KillWhere(&target, complete) : 0;
}
int Tween::KillAll(bool complete) {
  TweenManager* m = TweenManager::Current();
  return m ? m->KillWhere(nullptr, complete) : 0;
}
int Tween::ActiveCount() {
  TweenManager* m = TweenManager::Current();
  return m ? static_cast<int>(m->activeCount()) : 0;
}

SequenceAwaiter WaitForCompletion(Tween tween) {
  // Both tests are needed: a killed tween can no longer be found and never reports completion, so
  // testing that alone would wait forever. The lambda holds its own copy of the handle, so the
  // caller's Tween may go away meanwhile.
  return Until([tween] { return !tween.IsActive() || tween.IsComplete(); });
}

// --- sequences ------------------------------------------------------------------------------------

TweenSequence TweenSequence::Create() {
  Tween out;
  TweenManager* m = Manager();
  if (!m) return {};
  m->Create(Kind::Sequence, Property::None, TweenTarget{}, out);
  // Built from the same index and generation, so it names the record just created.
  return TweenSequence(out.index(), out.generation());
}

TweenSequence& TweenSequence::Append(Tween tween) {
  // The end is read at the moment of the call, so the order of the chained calls decides where
  // each tween is placed.
  if (TweenManager* m = TweenManager::Current()) m->AddToSequence(*this, m->SequenceEnd(*this), tween, false);
  return *this;
}
TweenSequence& TweenSequence::Join(Tween tween) {
  // Starts at the time of the last insert instead of the end, and the final flag tells the manager
  // that this is a join.
  if (TweenManager* m = TweenManager::Current()) m->AddToSequence(*this, m->SequenceLastInsert(*this), tween, true);
  return *this;
}
TweenSequence& TweenSequence::Insert(float seconds, Tween tween) {
  // Seconds count from the start of the sequence, whatever it already holds; negative times become
  // 0.
  if (TweenManager* m = TweenManager::Current()) m->AddToSequence(*this, std::max(0.0f, seconds), tween, false);
  return *this;
}
TweenSequence& TweenSequence::PrependInterval(float seconds) {
  // The interval is passed on as given, without the raise to 0 that Insert applies.
  if (TweenManager* m = TweenManager::Current()) m->ShiftSequence(*this, seconds);
  return *this;
}
TweenSequence& TweenSequence::AppendInterval(float seconds) {
  if (TweenManager* m = TweenManager::Current()) m->AppendInterval(*this, seconds);
  return *this;
}
TweenSequence& TweenSequence::AppendCallback(std::function<void()> call) {
  // Placed at the end as it is now; tweens appended later do not move the callback along.
  if (TweenManager* m = TweenManager::Current()) m->AddCallback(*this, m->SequenceEnd(*this), std::move(call));
  return *this;
}
TweenSequence& TweenSequence::InsertCallback(float seconds, std::function<void()> call) {
  if (TweenManager* m = TweenManager::Current()) m->AddCallback(*this, std::max(0.0f, seconds), std::move(call));
  return *this;
}
TweenSequence& TweenSequence::JoinCallback(std::function<void()> call) {
  // Uses the same time a Join made at this point would get, so the callback accompanies the tween
  // placed last.
  if (TweenManager* m = TweenManager::Current()) m->AddCallback(*this, m->SequenceLastInsert(*this), std::move(call));
  return *this;
}
