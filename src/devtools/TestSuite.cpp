/*
 * Backs a test panel that shows scores and a log and pushes typed values into the scooper's
 * handling, the cross-promo layout, the quality profile and the level. The handling values run
 * through one table, which ReadData, RefreshGUI, WriteData and ApplyData all loop over. Typed text
 * passes through ParseField, which returns nothing for bad input, and its callers then stop before
 * changing any setting. Other systems are reached through their instance pointers, and an absent
 * one is skipped.
 */
#include "devtools/TestSuite.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "config/XML_CONSTANTS.h"
#include "control/MOVEMENTSET.h"
#include "control/NewJoyStick.h"
#include "control/WiperController.h"
#include "flow/PlayerController.h"
#include "level/Level_Creator.h"
#include "monetisation/Custom_AdNetwork.h"
#include "monetisation/Custom_Ad_AB_Test.h"
#include "monetisation/Custom_GDPR.h"
#include "platform/animation/Sequence.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "presentation/Quality_Manager.h"
#include "services/Custom_Marlet_CrossPromo.h"
#include "store/Character_cls_New.h"
#include "ui/KelGlobal.h"

namespace {
constexpr float kScoreDelay = 2;

std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  // Text made of blanks alone has no first character to keep and comes back empty, which
  // ParseField then rejects.
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// Scores are shown to one decimal.
std::string ScoreText(float score) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", score);
  return buf;
}
}  // namespace

std::string TestSuite::NumberText(float value) {
  char buf[32];
  // to_chars writes the shortest text that reads back as the same float, so 0.1f shows as 0.1. It
  // adds no terminator, hence the string built up to r.ptr.
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

const std::vector<TestSuite::MovementValue>& TestSuite::MovementValues() {
  // Each row ties an input field to the member holding its current value, the matching MOVEMENTSET
  // member and the storage key. A new handling value needs only a row here to be read, shown,
  // applied, stored and exposed.
  static const std::vector<MovementValue> values = {
      {"input_moveSensitivity", &TestSuite::input_moveSensitivity, &TestSuite::current_moveSensitivity,
       &MOVEMENTSET::moveSensitivity, &kMoveSensitivity},
      {"input_turnSpeed", &TestSuite::input_turnSpeed, &TestSuite::current_turnSpeed, &MOVEMENTSET::turnSpeed,
       &kTurnSpeed},
      {"input_forceAmount", &TestSuite::input_forceAmount, &TestSuite::current_forceAmount, &MOVEMENTSET::force,
       &kForceAmount},
      {"input_forceLimit", &TestSuite::input_forceLimit, &TestSuite::current_forceLimit, &MOVEMENTSET::forceLimit,
       &kForceLimit},
      {"input_friction", &TestSuite::input_friction, &TestSuite::current_friction, &MOVEMENTSET::friction, &kFriction},
      {"input_frictionNoTouch", &TestSuite::input_frictionNoTouch, &TestSuite::current_frictionNoTouch,
       &MOVEMENTSET::frictionNoTouch, &kFrictionNoTouch},
      {"input_minDragRequired", &TestSuite::input_minDragRequired, &TestSuite::current_minDragRequired,
       &MOVEMENTSET::minDragRequired, &kMinDragRequired},
  };
  return values;
}

void TestSuite::Awake() {
  KelGlobal::CustomActive(scene().Get(uiButton), false);
  // Values without a stored entry come from the scooper's normal set, so they are read again once
  // the tuning record has loaded.
  xmlLoaded = XML_CONSTANTS::on_XML_Loaded->Subscribe([this] {
    ReadData();
    RefreshGUI();
  });
  variablesApplied = Custom_Ad_AB_Test::onVariablesApplied->Subscribe([this] { UpdateScore(); });
  ScreenWidth = Screen::width;
  ScreenHeight = Screen::height;
  InvokeAfter(*this, kScoreDelay, [this] { UpdateScore(); });
  ExposeFields();
}

void TestSuite::Start() {
  ReadData();
  RefreshGUI();
}

void TestSuite::UpdateScore() {
  if (const Quality_Manager* q = Quality_Manager::instance) {
    SetLabel(totalScore, "TOTAL SCORE:  " + ScoreText(q->TotalScore));
    SetLabel(averageScore, "AVERAGE SCORE:   " + ScoreText(q->AverageScore));
  }
  SetLabel(adTestLog, Custom_Ad_AB_Test::instance ? Custom_Ad_AB_Test::instance->log_ : std::string{});
}

void TestSuite::ReadData() {
  const WiperController* scooper = WiperController::instance;
  // A stored value wins, then the scooper's normal set; with neither, the value already held
  // stays.
  for (const MovementValue& v : MovementValues())
    this->*v.current = v.key->GetOr(scooper ? scooper->normalSet.*v.setValue : this->*v.current);
}

void TestSuite::RefreshGUI() {
  for (const MovementValue& v : MovementValues()) SetFieldText(this->*v.field, TestSuite::NumberText(this->*v.current));
}

void TestSuite::WriteData() {
  // Stores the values last read or applied; text typed but not yet applied is not included.
  for (const MovementValue& v : MovementValues()) v.key->Set(this->*v.current);
}

void TestSuite::ApplyData() {
  // Every field is read before anything changes: one bad field leaves the handling whole.
  std::vector<float> parsed;
  for (const MovementValue& v : MovementValues()) {
    const std::optional<float> value = ParseField(this->*v.field, v.name, TestSuite::NumberText(this->*v.current));
    if (!value) return;
    parsed.push_back(*value);
  }
  WiperController* scooper = WiperController::instance;
  for (size_t i = 0; i < parsed.size(); ++i) {
    const MovementValue& v = MovementValues()[i];
    // parsed was filled in table order, so index i names the same row in both.
    this->*v.current = parsed[i];
    // Just the normal set is written, so the change is not felt while low sensitivity is chosen.
    if (scooper) scooper->normalSet.*v.setValue = parsed[i];
  }
  if (scooper) scooper->on_XML_Update();
}

void TestSuite::ShowCrossPromo() {
  Custom_Marlet_CrossPromo* promo = Custom_Marlet_CrossPromo::instance;
  if (!promo) return;
  using Promo = Custom_Marlet_CrossPromo;
  // Pairs each input field with the layout member it sets. The loops below walk the six rows in
  // the same order, so values[i] belongs to fields[i].
  const std::pair<const char*, std::pair<ComponentHandle TestSuite::*, float Promo::*>> fields[] = {
      {"input_x_upperSize", {&TestSuite::input_x_upperSize, &Promo::x_upperSize}},
      {"input_x_lowerSize", {&TestSuite::input_x_lowerSize, &Promo::x_lowerSize}},
      {"input_y_upperSize", {&TestSuite::input_y_upperSize, &Promo::y_upperSize}},
      {"input_y_lowerSize", {&TestSuite::input_y_lowerSize, &Promo::y_lowerSize}},
      {"input_SizeUpper", {&TestSuite::input_SizeUpper, &Promo::sizeUppear}},
      {"input_SizeLower", {&TestSuite::input_SizeLower, &Promo::sizeLower}},
  };
  // Every field is read before the layout changes, as for the handling values.
  float values[6];
  for (size_t i = 0; i < 6; ++i) {
    const auto& [name, members] = fields[i];
    const std::optional<float> value = ParseField(this->*members.first, name, NumberText(promo->*members.second));
    if (!value) return;
    values[i] = *value;
  }
  for (size_t i = 0; i < 6; ++i) promo->*fields[i].second.second = values[i];
  // Called after all six values are in, so the size is not worked out from a mix of old and new
  // ones.
  promo->UpdateSize();
  promo->TestCrossPromo_Visual();
}

void TestSuite::HideCrossPromo() {
  if (Custom_Marlet_CrossPromo* promo = Custom_Marlet_CrossPromo::instance) promo->HideCrossPromo();
}

void TestSuite::ApplyQuality() {
  const std::optional<float> value =
      ParseField(input_QualityIndex, "input_QualityIndex", std::to_string(Quality_Manager::currentIndex));
  if (!value) return;
  // ParseField accepts 2.5, which the cast below would silently cut to 2.
  if (*value != std::floor(*value)) {
    Log::Warning("TestSuite: input_QualityIndex must be a whole number");
    return;
  }
  Quality_Manager::currentIndex = static_cast<int32_t>(*value);
  if (Quality_Manager* q = Quality_Manager::instance) q->UpdateProfile();
}

void TestSuite::ShowMediationSuite() {
  if (Custom_AdNetwork* network = Custom_AdNetwork::instance) network->ShowTestSuite();
}

void TestSuite::CharacterUnlock() {
  if (Character_cls_New* store = Character_cls_New::instance) store->TestUnlockAll();
}

void TestSuite::GDPR_Dialog() {
  // Goes through the privacy button's own click, so the panel sets off what is attached to that
  // button instead of a second path to the dialog.
  if (const Custom_GDPR* consent = Custom_GDPR::instance)
    if (Button* privacy = scene().Get<Button>(consent->privacyButton)) privacy->RaiseClick();
}

void TestSuite::ApplyTestLevel() {
  Level_Creator* lc = Level_Creator::instance;
  const std::optional<float> value =
      ParseField(input_TestLevel, "input_TestLevel", lc ? std::to_string(lc->progress.Reached(lc->worldtype)) : "");
  if (!value || !lc) return;
  // The upper bound keeps the cast to int in range and stays where a float holds every whole
  // number exactly.
  if (*value < 1 || *value > 1e6f || *value != std::floor(*value)) {
    Log::Warning("TestSuite: input_TestLevel must be a level number from 1");
    return;
  }
  // IncrementLevel is given a difference, not a level: with 12 reached and 5 typed it gets -7.
  lc->IncrementLevel(static_cast<int>(*value) - lc->progress.Reached(lc->worldtype));
  lc->progress.TestLevelApplied = 1;
  lc->WriteData();
  if (PlayerController* flow = PlayerController::instance) flow->ReloadGame();
}

void TestSuite::EnableUIButton() { KelGlobal::CustomActive(scene().Get(uiButton), true); }

void TestSuite::ToogleUI() {
  // Each object flips its own state, so a mixed list stays mixed and a second call brings the
  // first state back.
  for (ObjectHandle h : hideuiObjects)
    if (GameObject* o = scene().Get(h)) o->SetActive(!o->activeSelf());
}

void TestSuite::ApplyTestData() {
  Time::fixedDeltaTime = TimeStep;
  Time::targetFrameRate = frameRate;
  if (NewJoyStick* joystick = NewJoyStick::instance) joystick->CalculateDPI();
}

// The whole trimmed text must be one finite number: 3x fails because parsing stops early, 1e99
// because it overflows a float, and inf at the isfinite test. from_chars ignores the locale, so
// the decimal mark is a point everywhere. On failure the field gets its previous text back and the
// caller gets nullopt.
std::optional<float> TestSuite::ParseField(ComponentHandle field, const char* name, const std::string& previous) {
  const std::string text = Trimmed(FieldText(field));
  float value = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (!text.empty() && r.ec == std::errc{} && r.ptr == text.data() + text.size() && std::isfinite(value)) return value;
  Log::Warning(std::string("TestSuite: ") + name + " is not a number: '" + text + "'");
  SetFieldText(field, previous);
  return std::nullopt;
}

std::string TestSuite::FieldText(ComponentHandle field) const {
  const InputField* input = scene().Get<InputField>(field);
  // A missing field reads as empty text, so ParseField reports it as not a number.
  return input ? input->text : std::string{};
}

void TestSuite::SetFieldText(ComponentHandle field, const std::string& text) {
  if (InputField* input = scene().Get<InputField>(field)) input->SetText(text);
}

void TestSuite::SetLabel(ComponentHandle label, const std::string& text) {
  if (Label* l = scene().Get<Label>(label)) l->SetText(text);
}

void TestSuite::ExposeFields() {
  // Skipping six characters drops the input_ prefix, so input_turnSpeed is exposed as
  // TestSuite.current_turnSpeed; each name in the table has to begin with that prefix.
  for (const MovementValue& v : MovementValues())
    Expose(std::string("TestSuite.current_") + (v.name + 6), &(this->*v.current));
  EXPOSE(ScreenWidth);
  EXPOSE(ScreenHeight);
  EXPOSE(TimeStep);
  EXPOSE(frameRate);
  EXPOSE(resolutionFactor);
}
