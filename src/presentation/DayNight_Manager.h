#pragma once
// The day/night flag, its settings toggle and the two looks of the scene. The theme screen
// sets the flag when theme 0 (day) or theme 1 (night) is applied and calls UpdateMode; the
// toggle calls ModeChange. Either way the look of the flag is put onto the scene: the
// backdrop and board through the theme manager (so every later level keeps it), fog, the
// sun and the ambient light, and the HUD colours of the wired graphics.
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/SceneSingleton.h"
#include "platform/math/Color.h"
#include "platform/storage/SettingKey.h"

class Toggle;
class Light;
class Graphic;

class DayNight_Manager : public SceneSingleton<DayNight_Manager> {
 public:
  // Read only: the stored theme selection decides the look at every start.
  static inline const SettingKey<int32_t> kDay{"isDay", SettingStore::Plain, 0};

  // One full look of the scene (scene data, see DayNightTable).
  struct Look {
    bool ownBackdrop = false;  // false: the level's own backdrop gradient
    Color backdropTop = Color::white();
    Color backdropMiddle = Color::white();
    Color backdropBottom = Color::white();
    Color boardTint = Color::white();  // multiplies the theme's board colour
    Color cubeTint = Color::white();   // multiplies the theme's loose-cube colour
    bool fog = false;
    Color fogColor = Color::white();
    float fogStart = 30;
    float fogEnd = 90;
    Color lightColor{1.0f, 0.97f, 0.92f, 1.0f};
    float lightIntensity = 0.62f;
    Color ambientSky{0.50f, 0.53f, 0.60f, 1.0f};
    Color ambientGround{0.34f, 0.32f, 0.30f, 1.0f};
    Color labelColor = Color::white();     // HUD labels
    Color barFrameColor = Color::white();  // the progress bar's track
  };

  bool isDay = false;
  Toggle* dayToggle = nullptr;  // the settings toggle; on means night
  Look dayLook;
  Look nightLook;
  Light* sun = nullptr;
  std::vector<Graphic*> labels;     // tinted with labelColor
  std::vector<Graphic*> barFrames;  // tinted with barFrameColor

  void Awake() override;
  void OnApplicationQuit() override;

  const Look& CurrentLook() const { return isDay ? dayLook : nightLook; }
  // Puts the look of `isDay` onto the scene.
  void UpdateMode();
  // The settings toggle: flips the flag and applies it.
  void ModeChange();
  // Wires the toggle: its state mirrors the flag, a click flips it.
  void BindToggle(Toggle& toggle);

 private:
  Event<bool>::Subscription toggleClicks;
  void ApplyRenderSettings(const Look& look) const;
  void ApplyHud(const Look& look) const;
};
