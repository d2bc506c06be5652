/*
 * Turns pointer drags into up, down, left and right swipes while a level is being played.
 * LateUpdate measures the drag from StartPos and, past swipeFactor pixels, hands its direction to
 * GenericSwipe, which queues it and tries it through Accept. An accepted direction stays in
 * lastdir and keeps isSwipeFinished false until SwipeFinish, the relax sequence or StartGame sets
 * it again.
 */
#include "control/SwipeControl.h"

#include <cmath>

#include "config/XML_CONSTANTS.h"
#include "control/GameData.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "ui/UI_Screen_Manager.h"

void SwipeControl::Awake() {
  xmlLoaded = XML_CONSTANTS::on_XML_Loaded->Subscribe([this] { onSensitivityUpdate(); });
  lastdir = _SWIPE_DIRECTOIN::NONE;
  EXPOSE(StartPos);
  EXPOSE(EndPos);
  EXPOSE(detectTouch);
  EXPOSE(isFirstSwipeDone);
  EXPOSE(swipeFactor);
  EXPOSE_ENUM(lastdir, DirectionNames());
  EXPOSE(isSwipeFinished);
  EXPOSE(isSameDirAllowed);
  FieldRegistry::Add(
      "SwipeControl.dirQueue", serial(),
      [this] {
        FieldValue::List out;
        for (_SWIPE_DIRECTOIN d : dirQueue) out.emplace_back(DirectionNames()[static_cast<size_t>(d)]);
        return FieldValue(out);
      },
      [](const FieldValue&) { return std::string("the queue is read-only"); });
  EXPOSE(SwipeCount);
}

// Reads the live record on each call. NaN also fails the comparison with 0 and so takes the
// record's default.
float SwipeControl::SwipeSensitivity() {
  const float s =
      XML_CONSTANTS::instance ? XML_CONSTANTS::instance->VARIABLE.SWIPE_SENSITIVITY : CONSTATNS{}.SWIPE_SENSITIVITY;
  // A tuning file with a zero or negative value would make every twitch a swipe.
  return s > 0 ? s : CONSTATNS{}.SWIPE_SENSITIVITY;
}

void SwipeControl::Start() {
  isSwipeFinished = true;
  // Only the primary touch is ever reported by this platform's input, so there is no
  // multi-touch switch to turn off.
  swipeFactor = Screen::dpi * 2.71f / SwipeSensitivity();
}

// Replaces the dpi-based threshold from Start with one based on screen width: at 1080 pixels and a
// sensitivity of 10, a swipe needs more than 108 pixels.
void SwipeControl::onSensitivityUpdate() { swipeFactor = static_cast<float>(Screen::width) / SwipeSensitivity(); }

void SwipeControl::StartGame() {
  lastdir = _SWIPE_DIRECTOIN::NONE;
  isSwipeFinished = true;
  isSameDirAllowed = true;
  dirQueue.clear();
}

// The longer axis decides, and a tie counts as vertical. From (100, 100) to (130, 180), dx is -30
// and dy is -80, so the result is UP.
_SWIPE_DIRECTOIN SwipeControl::DirectionOf(Vector3 from, Vector3 to) {
  const float dx = from.x - to.x;
  const float dy = from.y - to.y;
  if (std::fabs(dx) > std::fabs(dy)) return dx < 0 ? _SWIPE_DIRECTOIN::RIGHT : _SWIPE_DIRECTOIN::LEFT;
  return dy < 0 ? _SWIPE_DIRECTOIN::UP : _SWIPE_DIRECTOIN::DOWN;
}

void SwipeControl::LateUpdate() {
  if (!UI_Screen_Manager::isTouchDetectPressed) {
    detectTouch = false;
    isFirstSwipeDone = false;
  }
  if (!GameData::isStarted) return;
  if (Input::touchCount() == 2) {
    detectTouch = false;
    return;
  }
  if (!detectTouch && Input::GetMouseButton(0)) {
    // A touch that begins before the relax delay ends cancels it, so lastdir still holds and a
    // repeat of that direction is refused.
    StopRelax();
    isFirstSwipeDone = true;
    isSameDirAllowed = false;
    StartPos = Input::mousePosition();
    detectTouch = true;
  }
  if (Input::GetMouseButtonUp(0)) {
    StopRelax();
    routine_Relax = StartSequence(*this, RelaxLimits(0.035f));
  }
  if (detectTouch && (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))) {
    EndPos = Input::mousePosition();
    if (Vector3::Distance(StartPos, EndPos) > swipeFactor) {
      // Ends this measurement; if the finger stays down, the next frame starts another from the
      // current position, so one long drag can give several swipes.
      detectTouch = false;
      GenericSwipe(DirectionOf(StartPos, EndPos));
    }
  }
}

void SwipeControl::GenericSwipe(_SWIPE_DIRECTOIN direction) {
  StartPos = Input::mousePosition();
  dirQueue.push_back(direction);
  if (isSwipeFinished)
    SwipeAction(direction);
  else if (direction != lastdir)
    dirQueue.push_back(direction);
}

void SwipeControl::SwipeAction(_SWIPE_DIRECTOIN direction) {
  if (!Accept(direction)) SwipeFinish();
}

bool SwipeControl::Accept(_SWIPE_DIRECTOIN direction) {
  isSwipeFinished = false;
  // Refusal leaves isSwipeFinished false, so the caller has to restore it, as SwipeFinish does.
  if (direction == lastdir && !isSameDirAllowed) return false;
  // A relax still pending would otherwise erase the lastdir set below and empty the queue.
  StopRelax();
  lastdir = direction;
  isSameDirAllowed = false;
  return true;
}

void SwipeControl::SwipeFinish() {
  // Each refused repeat consumes one queued direction; a loop rather than a chain of calls,
  // since one long drag can queue hundreds.
  isSwipeFinished = true;
  while (!dirQueue.empty()) {
    const _SWIPE_DIRECTOIN next = dirQueue.front();
    dirQueue.pop_front();
    // An accepted direction ends the loop with isSwipeFinished false and leaves the later entries
    // queued.
    if (Accept(next)) return;
    isSwipeFinished = true;
  }
}

Sequence SwipeControl::RelaxLimits(float duration) {
  co_await Wait(duration);
  // With lastdir at NONE, the next swipe is accepted in whichever direction it goes.
  lastdir = _SWIPE_DIRECTOIN::NONE;
  isSwipeFinished = true;
  isSameDirAllowed = true;
  dirQueue.clear();
  co_await NextFrame();
}

void SwipeControl::StopRelax() { StopSequence(routine_Relax); }
