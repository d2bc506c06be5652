/*
 * Animates the finished picture and then breaks it apart. DoPatternEffect fits a lifted pose to
 * the view, tweens the picture there and, once the tilt ends, starts a looping timer whose every
 * repetition calls DoWaveEffect. DoBreakEffect sends one share of the holes per call through
 * BreakOff, counting calls in the builder's breakCounter. The wave and the break share each cell's
 * attachedTween and its body's kinematic flag: BreakOff kills the tween and clears the flag, which
 * makes later wave passes skip that cell.
 */
#include "level/LevelEffects.h"

#include <algorithm>
#include <vector>

#include "control/BoardFraming.h"
#include "control/camFollow.h"
#include "level/Cell.h"
#include "level/Level_Creator.h"
#include "platform/core/FieldRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialTween.h"
#include "presentation/CustomHaptic.h"
#include "ui/KelGlobal.h"

namespace {
constexpr float kOverlayAlpha = 0.4f, kOverlayFade = 0.25f;
constexpr float kZoomTime = 0.4f, kGrowTime = 0.5f, kTiltTime = 0.5f, kGrowDelay = 0.15f;
constexpr float kZoomScale = 1.25f;
constexpr Vector3 kTilt{-25, 0, 0};
constexpr float kWavePeriod = 2.3f, kWaveTimerX = 0.2f;
constexpr float kHopHeight = 0.65f, kHopTime = 0.2f, kTurnTime = 1;
constexpr float kPulse = 0.05f, kPulseTime = 0.12f;
constexpr float kBreakFinishDelay = 0.5f;
// The lift towards the camera: at most this share of the way, found in this many halvings.
constexpr float kMaxLiftShare = 0.85f;
// 24 halvings narrow the 0.85 range to about 0.00000005 of the way.
constexpr int kLiftSteps = 24;
// Each break tap shakes the camera a few pixels (world units at the board's distance).
constexpr float kCameraShakeTime = 0.15f, kCameraShake = 0.08f;
// A broken cell shrinks to a random size over a random time, and spins as it flies.
constexpr float kShrinkMin = 0.45f, kShrinkMax = 0.68f, kShrinkTimeMin = 0.6f, kShrinkTimeMax = 1.6f;
constexpr int kSpin = 6;

bool StillOnThePicture(const Cell* hole) { return hole && hole->rb && hole->rb->isKinematic(); }
}  // namespace

// The registry receives the addresses of these fields, so this object must stay in place while
// they are registered.
void LevelEffects::Expose(uint64_t owner) {
  FieldRegistry::Expose("Level_Creator.EmptyCubePatternZoomPos", owner, &EmptyCubePatternZoomPos);
  FieldRegistry::Expose("Level_Creator.WaveEffectAngle", owner, &WaveEffectAngle);
  FieldRegistry::Expose("Level_Creator.WaveEffectMultiplier", owner, &WaveEffectMultiplier);
  FieldRegistry::Expose("Level_Creator.waveCounter", owner, &waveCounter);
  FieldRegistry::Expose("Level_Creator.NUMBER_OF_BREAKS", owner, &NUMBER_OF_BREAKS);
  FieldRegistry::Expose("Level_Creator.BreakShakeDuration", owner, &BreakShakeDuration);
  FieldRegistry::Expose("Level_Creator.BreakShakeStrenth", owner, &BreakShakeStrenth);
  FieldRegistry::Expose("Level_Creator.BreakVibration", owner, &BreakVibration);
  FieldRegistry::Expose("Level_Creator.BreakRandomness", owner, &BreakRandomness);
  FieldRegistry::Expose("Level_Creator.BreakVelocity", owner, &BreakVelocity);
}

void LevelEffects::DoPatternEffect() {
  KelGlobal::CustomActive(lc.board.baseOverlay, true);
  if (lc.board.overlay_Mat && lc.board.overlay_Mat->HasProperty("_Color"))
    MaterialTween::Fade(lc, lc.board.overlay_Mat, "_Color", kOverlayAlpha, kOverlayFade);
  if (!lc.board.emptyCubeParent) return;
  Transform& picture = lc.board.emptyCubeParent->transform();
  // Measured before any tween starts, because LiftInView takes the current pose as the rest pose.
  // The result replaces the scene value.
  EmptyCubePatternZoomPos = LiftInView();
  Tween::LocalMove(picture, EmptyCubePatternZoomPos, kZoomTime).SetEase(Ease::InOutSine);
  Tween::Scale(picture, kZoomScale, kGrowTime).SetDelay(kGrowDelay).SetEase(Ease::InOutSine);
  // Delay and tilt end at 0.65 s, together with the growth and after the 0.4 s move, so the wave
  // starts on a picture that has come to rest.
  Tween::LocalRotate(picture, kTilt, kTiltTime).SetDelay(kGrowDelay).SetEase(Ease::InOutSine).OnComplete([this] {
    StartWaveTimer();
  });
}

namespace {
// Whether every hole of the picture, as it stands now (and at the top of a hop), is inside the
// screen's margins and the band.
bool PictureInView(const std::vector<Cell*>& holes, const Camera& cam, const BoardFraming& framing) {
  const Vector2 band = framing.Band();
  const float margin = framing.sideMargin * static_cast<float>(Screen::width);
  const float right = static_cast<float>(Screen::width) - margin;
  for (const Cell* hole : holes) {
    if (!hole) continue;
    const Transform& t = hole->transform();
    for (int corner = 0; corner < 8; ++corner) {
      // The three bits of `corner` pick the sides: corner 5 (binary 101) is x = 0.5, y = -0.5, z =
      // 0.5.
      const Vector3 local{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
      // Only the upper corners are raised by the hop; the lower ones are tested at rest, so the
      // check covers both ends of the movement.
      const Vector3 s = cam.WorldToScreenPoint(t.TransformPoint(local) + Vector3{0, corner & 2 ? kHopHeight : 0, 0});
      // A depth of zero or less lies behind the camera, where the screen x and y would mean
      // nothing.
      if (s.z <= 0 || s.x < margin || s.x > right || s.y < band.x || s.y > band.y) return false;
    }
  }
  return true;
}

Vector3 Middle(const std::vector<Cell*>& holes) {
  Vector3 sum;
  int n = 0;
  for (const Cell* hole : holes)
    if (hole) sum = sum + hole->transform().position(), ++n;
  return n ? sum * (1.0f / static_cast<float>(n)) : sum;
}
}  // namespace

// Poses the real picture to test each candidate and puts it back before returning, so the method
// is const only for this object's own fields.
Vector3 LevelEffects::LiftInView() const {
  const Camera* cam = Camera::main();
  const BoardFraming* framing = cam ? cam->GetComponent<BoardFraming>() : nullptr;
  Transform& picture = lc.board.emptyCubeParent->transform();
  const std::vector<Cell*>& holes = lc.board.emptyCubeList;
  if (!framing || holes.empty() || !picture.parent()) return EmptyCubePatternZoomPos;
  const Vector3 restPos = picture.localPosition(), restScale = picture.localScale();
  const Quaternion restTurn = picture.localRotation();
  const Vector3 from = Middle(holes);
  const Vector3 towards = cam->transform().position() - from;
  // Grown and tilted as the show leaves it; only the position is searched.
  picture.SetLocalScale(Vector3::one() * kZoomScale);
  picture.SetLocalEulerAngles(kTilt);
  // Growing and tilting turn about the picture's pivot and can shift the middle of the holes.
  // Adding the difference brings the middle back to `from`, so a share of 0 means grown and tilted
  // without any lift.
  const Vector3 grownAt = picture.position() + (from - Middle(holes));
  const auto placeAt = [&](float share) {
    picture.SetPosition(grownAt + towards * share);
    return picture.localPosition();
  };
  // `near` is the largest share found to fit and `far` the smallest found not to, apart from their
  // untested starting values. If the limit were 0.5, the first try at 0.425 would raise `near` and
  // the next at 0.6375 would lower `far`. If nothing fits, `near` stays 0.
  float near = 0, far = kMaxLiftShare;
  for (int i = 0; i < kLiftSteps; ++i) {
    const float mid = (near + far) * 0.5f;
    placeAt(mid);
    (PictureInView(holes, *cam, *framing) ? near : far) = mid;
  }
  // Placed once more, because the last share tried may have been one that did not fit.
  const Vector3 lift = placeAt(near);
  picture.SetLocalPosition(restPos);
  picture.SetLocalScale(restScale);
  picture.SetLocalRotation(restTurn);
  return lift;
}

void LevelEffects::StartWaveTimer() {
  // Without this, a second pattern effect would leave two timers running, each starting its own
  // waves.
  KelGlobal::Kel_KillTween(lc.dt);
  // The timer moves the builder's own object, which nothing looks at; each repetition
  // starts the next pass of the wave.
  lc.dt = Tween::LocalMoveX(lc.transform(), kWaveTimerX, kWavePeriod)
              .SetLoops(-1, LoopType::Restart)
              .OnStart([this] { DoWaveEffect(); })
              .OnStepComplete([this] { DoWaveEffect(); });
}

void LevelEffects::DoWaveEffect() {
  for (Cell* hole : lc.board.emptyCubeList) {
    if (!StillOnThePicture(hole)) continue;
    // At 0.02 s per step, row 10 and column 15 wait 0.5 s. A 1 s turn ends within the 2.3 s period
    // as long as the delay stays at or below 1.3 s, which is row + column = 65.
    const float delay = WaveEffectMultiplier * static_cast<float>(hole->rowIndex + hole->columnIndex);
    Transform& t = hole->transform();
    // Kept on the cell so that BreakOff can stop it. The hop is relative and runs up and back in
    // two yoyo loops, 0.4 s in all.
    hole->attachedTween = waveCounter == 0
                              ? Tween::MoveY(t, kHopHeight, kHopTime)
                                    .SetRelative()
                                    .SetDelay(delay)
                                    .SetLoops(2, LoopType::Yoyo)
                                    .SetEase(Ease::InSine)
                              : Tween::LocalRotate(t, WaveEffectAngle, kTurnTime, RotateMode::FastBeyond360)
                                    .SetRelative()
                                    .SetDelay(delay)
                                    .SetEase(Ease::InSine);
  }
  waveCounter = waveCounter == 1 ? 0 : waveCounter + 1;
}

void LevelEffects::DoBreakEffect() {
  // Fewer than one break would leave the break mode on for good: one tap takes the lot.
  const int32_t breaks = std::max(NUMBER_OF_BREAKS, 1);
  // Taps after the last share do nothing, so the finish below is scheduled only once.
  if (lc.breakCounter >= breaks || !lc.board.emptyCubeParent) return;
  Transform& picture = lc.board.emptyCubeParent->transform();
  if (lc.breakCounter == 0) {
    // Copied on the first tap, before any cell moves under the fall parent and before the pulse
    // below changes the picture's scale.
    if (lc.board.emptyCube_Fall_Parent) lc.board.emptyCube_Fall_Parent->transform().SetLocalScale(picture.localScale());
    if (lc.links.CloseBreakWindow) lc.links.CloseBreakWindow();
  }
  // The previous tap's shake may still be running; two at once would both drive the picture's
  // position.
  KelGlobal::Kel_KillTween(shaketween);
  shaketween = Tween::ShakePosition(picture, BreakShakeDuration, BreakShakeStrenth, BreakVibration, BreakRandomness,
                                    false, true);
  if (Camera* cam = Camera::main())
    if (auto* follow = cam->GetComponent<camFollow>()) follow->Shake(kCameraShakeTime, kCameraShake);

  const int n = static_cast<int>(lc.board.emptyCubeList.size());
  // The division rounds down and the last tap takes the remainder: 10 holes in 3 breaks go as 3, 3
  // and 4. With fewer holes than breaks q is 0, and all of them leave on the last tap.
  const int q = n / breaks;
  const bool last = lc.breakCounter + 1 >= breaks;
  const int from = std::min(n, lc.breakCounter * q);
  const int to = last ? n : std::min(n, (lc.breakCounter + 1) * q);

  Tween::Scale(picture, kPulse, kPulseTime).SetRelative().SetLoops(2, LoopType::Yoyo).SetEase(Ease::InBounce);
  if (CustomHaptic* haptic = CustomHaptic::instance) haptic->Trigger_Heavy();
  for (int i = from; i < to; ++i)
    if (Cell* hole = lc.board.emptyCubeList[static_cast<size_t>(i)]) BreakOff(*hole);

  ++lc.breakCounter;
  if (lc.breakCounter == breaks)
    InvokeAfter(lc, kBreakFinishDelay, [&links = lc.links] {
      if (links.BreakModeFinished) links.BreakModeFinished();
    });
}

// Turns one hole into a free body: stops its wave tween, moves it under the fall parent, swaps its
// colliders and launches it. A hole without a body only changes parent, shrinks and turns.
void LevelEffects::BreakOff(Cell& hole) {
  // A wave tween left running would go on moving or turning the cell against the physics.
  KelGlobal::Kel_KillTween(hole.attachedTween);
  const float size = Random::Range(kShrinkMin, kShrinkMax);
  Transform& t = hole.transform();
  if (lc.board.emptyCube_Fall_Parent) t.SetParent(&lc.board.emptyCube_Fall_Parent->transform());
  Tween::Scale(t, Vector3::one() * size, Random::Range(kShrinkTimeMin, kShrinkTimeMax));
  // The cell breaks away whole: its trigger becomes its only solid box.
  if (BoxCollider* floor = hole.FloorBox()) floor->SetEnabled(false);
  if (hole.bc) {
    hole.bc->SetSize(Vector3::one());
    hole.bc->SetCenter(Vector3{});
    hole.bc->SetIsTrigger(false);
    hole.bc->SetEnabled(true);
  }
  if (hole.rb) {
    hole.rb->SetEnabled(true);  // a hole's body is off until its cell breaks away
    // This also takes the cell out of later wave passes, which skip bodies that aren't kinematic.
    hole.rb->SetIsKinematic(false);
    auto launch = [this] { return static_cast<float>(Random::Range(-BreakVelocity, BreakVelocity)); };
    // Separate statements draw the random numbers in the fixed order x, y, z; the angles and spins
    // below do the same.
    const float vx = launch(), vy = launch(), vz = launch();
    hole.rb->SetVelocity({vx, vy, vz});
  }
  auto angle = [] { return static_cast<float>(Random::Range(0, 360)); };
  const float ax = angle(), ay = angle(), az = angle();
  t.SetLocalEulerAngles({ax, ay, az});
  if (hole.rb) {
    auto spin = [] { return static_cast<float>(Random::Range(-kSpin, kSpin + 1)); };
    const float sx = spin(), sy = spin(), sz = spin();
    hole.rb->SetAngularVelocity({sx, sy, sz});
  }
}
