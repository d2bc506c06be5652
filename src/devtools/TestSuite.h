#pragma once
// The hidden developer panel: text fields for the scooper's handling values and the
// cross-promotion layout, the quality profiles' scores, and buttons for test actions.
// A field that does not hold a number is refused: the values stay as they were and the field
// shows the old value again.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/ObjectHandle.h"
#include "platform/core/SceneSingleton.h"
#include "platform/storage/SettingKey.h"

struct MOVEMENTSET;

class TestSuite : public SceneSingleton<TestSuite> {
 public:
  // Text fields (InputField).
  ComponentHandle input_moveSensitivity, input_turnSpeed, input_forceAmount, input_forceLimit, input_friction,
      input_frictionNoTouch, input_minDragRequired;
  ComponentHandle input_x_upperSize, input_x_lowerSize, input_y_upperSize, input_y_lowerSize, input_SizeUpper,
      input_SizeLower;
  ComponentHandle input_QualityIndex, input_TestLevel;
  // Labels.
  ComponentHandle totalScore, averageScore, adTestLog;
  ObjectHandle uiButton;
  std::vector<ObjectHandle> hideuiObjects;
  ComponentHandle uiCamera;

  float current_moveSensitivity = -1, current_turnSpeed = -1, current_forceAmount = -1, current_forceLimit = -1,
        current_friction = -1, current_frictionNoTouch = -1, current_minDragRequired = -1;
  int32_t ScreenWidth = 0, ScreenHeight = 0;
  float TimeStep = 0.017f;
  int32_t frameRate = 60;
  float resolutionFactor = 1;

  static inline const SettingKey<float> kMoveSensitivity{"current_moveSensitivity", SettingStore::Plain, -1};
  static inline const SettingKey<float> kTurnSpeed{"current_turnSpeed", SettingStore::Plain, -1};
  static inline const SettingKey<float> kForceAmount{"current_forceAmount", SettingStore::Plain, -1};
  static inline const SettingKey<float> kForceLimit{"current_forceLimit", SettingStore::Plain, -1};
  static inline const SettingKey<float> kFriction{"current_friction", SettingStore::Plain, -1};
  static inline const SettingKey<float> kFrictionNoTouch{"current_frictionNoTouch", SettingStore::Plain, -1};
  static inline const SettingKey<float> kMinDragRequired{"current_minDragRequired", SettingStore::Plain, -1};

  void Awake() override;
  void Start() override;

  void UpdateScore();
  void ApplyData();
  void ShowCrossPromo();
  void HideCrossPromo();
  void ApplyQuality();
  void ShowMediationSuite();
  void CharacterUnlock();
  void GDPR_Dialog();
  void ApplyTestLevel();
  void EnableUIButton();
  void ToogleUI();
  void ApplyTestData();
  void WriteData();
  void SaveToDisk() {}
  void ApplyToController() {}

  void ReadData();
  void RefreshGUI();

  // A value as a field shows it: the shortest text that reads back as the same number.
  static std::string NumberText(float value);
  // The number a field holds, or nothing (logged, the field shows `previous` again) when its
  // text is not a finite number.
  std::optional<float> ParseField(ComponentHandle field, const char* name, const std::string& previous);

 private:
  struct MovementValue {
    const char* name;
    ComponentHandle TestSuite::*field;
    float TestSuite::*current;
    float MOVEMENTSET::*setValue;
    const SettingKey<float>* key;
  };
  static const std::vector<MovementValue>& MovementValues();

  std::string FieldText(ComponentHandle field) const;
  void SetFieldText(ComponentHandle field, const std::string& text);
  void SetLabel(ComponentHandle label, const std::string& text);
  void ExposeFields();

  Event<>::Subscription xmlLoaded, variablesApplied;
};
