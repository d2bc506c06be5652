#pragma once
// Recognises discrete swipes (left, right, up, down) from the pointer's travel while the touch
// area is held, and keeps the direction last acted on and a queue of pending ones. A long drag
// yields a chain of swipes, one for every swipeFactor pixels of travel. Reset by the game flow
// on every level restart.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "control/ControlState.h"
#include "platform/animation/Sequence.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Event.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/math/Vector3.h"

#define SWIPECONTROL_SWIPE_DIRECTOIN_MEMBERS(X) X(LEFT) X(RIGHT) X(UP) X(DOWN) X(NONE)
BRIMFOLD_ENUM(_SWIPE_DIRECTOIN, int32_t, SWIPECONTROL_SWIPE_DIRECTOIN_MEMBERS)

class SwipeControl : public SceneSingleton<SwipeControl> {
 public:
  static constexpr StateField<&ControlState::SwipeCount> SwipeCount{};

  Vector3 StartPos;
  Vector3 EndPos;
  bool detectTouch = false;
  bool isFirstSwipeDone = false;
  float swipeFactor = 0;  // pixels of travel beyond which a swipe counts
  _SWIPE_DIRECTOIN lastdir = _SWIPE_DIRECTOIN::NONE;
  std::deque<_SWIPE_DIRECTOIN> dirQueue;
  bool isSwipeFinished = true;
  bool isSameDirAllowed = true;
  SequenceHandle routine_Relax;
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  void onSensitivityUpdate();
  void StartGame();
  void GenericSwipe(_SWIPE_DIRECTOIN direction);
  void SwipeAction(_SWIPE_DIRECTOIN direction);
  void SwipeFinish();
  Sequence RelaxLimits(float duration);

  // The direction of a travel from `from` to `to`; equal sides count as vertical.
  static _SWIPE_DIRECTOIN DirectionOf(Vector3 from, Vector3 to);
  static const std::vector<std::string>& DirectionNames() { return _SWIPE_DIRECTOIN_Names(); }

 private:
  static float SwipeSensitivity();
  // Acts on a direction unless it repeats lastdir while repeats are refused.
  bool Accept(_SWIPE_DIRECTOIN direction);
  void StopRelax();
  Event<>::Subscription xmlLoaded;
};
