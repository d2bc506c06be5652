#pragma once
// Applies one of the scene's quality profiles to the renderer and the clock: the main light's
// shadows, anti-aliasing, texture filtering, a lower render resolution, the target frame rate,
// the physics step and its solver passes; and shows the scene objects of that profile.
//
// The scooper's handling is scaled to the physics step and the joystick to the screen height,
// so both hear of every change through the class-wide events below: onResolutionChanged after
// the render resolution was set, onProfileApplied at the end of every UpdateProfile.
//
// currentIndex is the profile chosen; one past the list (4 when created, for a list of up to
// five) means the last. With DISABLE_MODE GLOBAL the renderer and clock always take profile 0,
// while the shown objects and the label follow the chosen index.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/ObjectHandle.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/services/DeviceRating.h"
#include "presentation/DISABLE_MODE.h"
#include "presentation/PresentationState.h"
#include "presentation/Quality.h"

class Light;
class Text;

class Quality_Manager : public SceneSingleton<Quality_Manager> {
 public:
  using DISABLE_MODE = ::DISABLE_MODE;
  static const std::vector<std::string>& DisableModeNames() { return DISABLE_MODE_Names(); }

  static constexpr StateField<&PresentationState::currentIndex> currentIndex{};
  static constexpr StateField<&PresentationState::onResolutionChanged> onResolutionChanged{};
  static constexpr StateField<&PresentationState::onProfileApplied> onProfileApplied{};

  DISABLE_MODE _DISABLE_MODE = DISABLE_MODE::NONE;
  std::vector<Quality> quality;
  Light* dl = nullptr;
  Text* qualityNumber = nullptr;  // optional label of the profile index
  std::string qualityNumberText;  // what the label shows
  int32_t ScreenWidth = 0;
  int32_t ScreenHeight = 0;
  DeviceRating rating;
  float TotalScore = 10;
  float AverageScore = 10;
  std::vector<ObjectHandle> activatedObjects;  // shown by the profile applied last

  void Awake() override;
  void Start() override;

  void UpdateProfile();
  void ChangeProfile(bool /*ignored*/ = false);
  void UpdateScore();

 private:
  void ShowProfileObjects(const Quality& profile);
  void ApplyRenderer(const Quality& profile);
  void ApplyResolution(const Quality& profile);
  void ExposeFields();
};
