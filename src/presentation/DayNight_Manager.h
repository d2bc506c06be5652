#pragma once
// The day/night flag, its settings toggle and the two looks of the scene. The theme screen
// sets the flag when theme 0 (day) or theme 1 (night) is applied and calls UpdateMode; the
// toggle calls ModeChange. Either way the look of the flag is put onto the scene: the
// backdrop and board through the theme manager (so every later level keeps it), fog, the
// sun and the ambient light, and the HUD colours of the wired graphics. A world may have a
// daylight look of its own (its sky, light and palette, falling snow), which then stands in
// for the day look on its levels; the night look is the same in every world.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/ObjectHandle.h"
#include "platform/core/SceneSingleton.h"
#include "platform/math/Color.h"
#include "platform/storage/SettingKey.h"
#include "presentation/ColorGrade.h"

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
    ColorGrade grade;                  // grades the theme's board and cube colours, hues kept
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
    bool snow = false;                     // a world look: snow falls on its levels, day and night
  };

  bool isDay = false;
  Toggle* dayToggle = nullptr;  // the settings toggle; on means night
  Look dayLook;
  Look nightLook;
  std::map<std::string, Look> worldLooks;  // a world's own day look, by world name
  ObjectHandle snowfall;                   // shown while the world's look lets snow fall
  Light* sun = nullptr;
  std::vector<Graphic*> labels;     // tinted with labelColor
  std::vector<Graphic*> barFrames;  // tinted with barFrameColor

  void Awake() override;
  void OnApplicationQuit() override;

  const Look& CurrentLook() const;
  // The world being played (its name); its own look, if any, replaces the day look.
  void SetWorld(const std::string& name);
  const std::string& world() const { return worldName; }
  // Puts the look of `isDay` onto the scene.
  void UpdateMode();
  // The settings toggle: flips the flag and applies it.
  void ModeChange();
  // Wires the toggle: its state mirrors the flag, a click flips it.
  void BindToggle(Toggle& toggle);

 private:
  Event<bool>::Subscription toggleClicks;
  std::string worldName;
  const Look* WorldLook() const;
  void ApplySnow() const;
  void ApplyRenderSettings(const Look& look) const;
  void ApplyHud(const Look& look) const;
};
