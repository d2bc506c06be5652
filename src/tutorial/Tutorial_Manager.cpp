/*
 * Drives the overlay by switching kel_Tutorial's object, swapping one label's text and playing the
 * background fade. Awake loads the completion flag before Start consults it through isOffered to
 * decide whether the overlay begins active. Later calls change the instruction or the swipe hint,
 * and finish_Tutorial sets the flag, closes the overlay and stores the flag for the next Awake. A
 * scene reference that is null is skipped.
 */
#include "tutorial/Tutorial_Manager.h"

#include "config/Test_Manager.h"
#include "level/Level_Creator.h"
#include "localisation/LocalText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/TweenAnimation.h"
#include "ui/KelGlobal.h"
#include "ui/Kel_Events.h"

namespace {
constexpr const char* kSpeedUpText = "HOLD TO SPEED UP";
constexpr const char* kFlipText = "HOLD TO FLIP";
}  // namespace

void Tutorial_Manager::Awake() {
  Read_Data();
  ExposeFields();
}

void Tutorial_Manager::ExposeFields() {
  EXPOSE(IS_FEATURE_ENABLED);
  EXPOSE(isTutorialActive);
  EXPOSE(isTutorialDone);
  FieldRegistry::Add(
      "Tutorial_Manager.kel_Tutorial", serial(), [this] { return FieldValue(isShown()); }, nullptr);
  FieldRegistry::Add(
      "Tutorial_Manager.LBL_instruction", serial(),
      [this] { return FieldValue(LBL_instruction ? LBL_instruction->text : std::string{}); }, nullptr);
  // The slot is a pointer to member read on each query, so the field follows whatever object is
  // assigned at that moment and reads false while it is null.
  const auto hint = [this](const char* name, GameObject* Tutorial_Manager::*slot) {
    FieldRegistry::Add(
        std::string("Tutorial_Manager.") + name, serial(),
        [this, slot] { return FieldValue((this->*slot) && (this->*slot)->activeSelf()); }, nullptr);
  };
  hint("leftSwipe", &Tutorial_Manager::leftSwipe);
  hint("rightSwipe", &Tutorial_Manager::rightSwipe);
  hint("upSwipe", &Tutorial_Manager::upSwipe);
  hint("downSwipe", &Tutorial_Manager::downSwipe);
  FieldRegistry::Add(
      "Tutorial_Manager.dt_Bg_Alpha", serial(),
      [this] {
        if (!dt_Bg_Alpha || !dt_Bg_Alpha->tween()) return FieldValue(std::string("idle"));
        return FieldValue(std::string(dt_Bg_Alpha->isBackwards() ? "backward" : "forward"));
      },
      nullptr);
}

void Tutorial_Manager::Start() {
  if (!IS_FEATURE_ENABLED || !kel_Tutorial) return;
  // Later levels of an install that never cleared level 1 (an older save) get no overlay:
  // nothing would close it there.
  const bool show = isOffered() && IsTutorialLevel();
  // Set both ways, so an overlay that the scene holds active is hidden on level 2, for example, or
  // once the tutorial is done.
  kel_Tutorial->gameObject().SetActive(show);
  if (show) SetInstruction(kSpeedUpText);
}

// Only a stored 1 counts as done; any other value, the key's default 0 included, leaves the
// tutorial on offer.
void Tutorial_Manager::Read_Data() { isTutorialDone = kTutorialDone.Get() == 1; }

void Tutorial_Manager::Write_Data() { kTutorialDone.Set(isTutorialDone ? 1 : 0); }

void Tutorial_Manager::make_Speed_up_Text() {
  if (IS_FEATURE_ENABLED) SetInstruction(kSpeedUpText);
}

void Tutorial_Manager::make_Spin_Text() {
  if (!IS_FEATURE_ENABLED) return;
  // Neither isOffered nor the level is consulted here, so the caller must know that the tutorial
  // still applies.
  if (kel_Tutorial) kel_Tutorial->gameObject().SetActive(true);
  isTutorialActive = true;
  SetInstruction(kFlipText);
  if (dt_Bg_Alpha) dt_Bg_Alpha->PlayForward();
}

void Tutorial_Manager::hide_speedup_text() {
  // The close is animated: the object stays active until the panel's disableTime has passed, so
  // isShown can still be true right after this call.
  if (IS_FEATURE_ENABLED && kel_Tutorial) kel_Tutorial->CustomDisable();
}

void Tutorial_Manager::hide_spin_text() {
  if (IS_FEATURE_ENABLED) SetInstruction("");
}

void Tutorial_Manager::finish_Tutorial() {
  if (!IS_FEATURE_ENABLED) return;
  isTutorialDone = true;
  if (dt_Bg_Alpha) dt_Bg_Alpha->PlayBackwards();
  if (kel_Tutorial) kel_Tutorial->CustomDisable();
  // Write_Data stores the member, so the flag has to be set before this call.
  Write_Data();
}

void Tutorial_Manager::EnableSwipe(_SWIPE_DIRECTOIN dir) {
  if (!IS_FEATURE_ENABLED) return;
  ResetSwipeObject();
  // The order must match the values of _SWIPE_DIRECTOIN, because dir is the index. A value outside
  // 0 to 3 fails the bound check and leaves the hints hidden; a negative one turns into a huge
  // size_t and fails as well.
  GameObject* const hints[] = {leftSwipe, rightSwipe, upSwipe, downSwipe};
  const auto i = static_cast<size_t>(dir);
  if (i < std::size(hints)) KelGlobal::CustomActive(hints[i], true);
}

void Tutorial_Manager::ResetSwipeObject() {
  if (!IS_FEATURE_ENABLED) return;
  for (GameObject* hint : {leftSwipe, rightSwipe, upSwipe, downSwipe}) KelGlobal::CustomActive(hint, false);
}

bool Tutorial_Manager::IsTutorialLevel() {
  const Level_Creator* lc = Level_Creator::instance;
  if (!lc || lc->worldtype != Level_Creator::_WORLDTYPE::NORMAL) return false;
  // Before the level component has started, the board it is about to build is the reached one.
  const int level = lc->isStarted() ? lc->worldCurrentLevel : lc->progress.Reached(lc->worldtype);
  return level == 1;
}

bool Tutorial_Manager::isOffered() const { return IS_FEATURE_ENABLED && !isTutorialDone && !IsVideoBuild(); }

bool Tutorial_Manager::isShown() const { return kel_Tutorial && kel_Tutorial->gameObject().activeSelf(); }

bool Tutorial_Manager::IsVideoBuild() { return Test_Manager::instance && Test_Manager::instance->IsVideoBuild(); }

void Tutorial_Manager::SetInstruction(const char* text) {
  if (LBL_instruction) LBL_instruction->SetText(LocalText::Format(text));
}
