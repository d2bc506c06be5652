/*
 * Chooses one look from the day flag and the current world, then pushes it to the theme manager,
 * the render settings and the HUD. Changes of flag or world meet in UpdateMode, which can be
 * repeated freely because it sets values outright. Awake only loads the flag; it does not apply a
 * look.
 */
#include "presentation/DayNight_Manager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Toggle.h"
#include "presentation/ThemeManager.h"

void DayNight_Manager::Awake() {
  isDay = false;
  isDay = kDay.Get() == 0;
  // The flag is already set, so a handler that compares the two finds them in agreement.
  if (dayToggle) dayToggle->SetIsOn(!isDay);
  EXPOSE(isDay);
  ExposeReadOnly("DayNight_Manager.world", &worldName);
}

void DayNight_Manager::OnApplicationQuit() { isDay = false; }

void DayNight_Manager::BindToggle(Toggle& toggle) {
  dayToggle = &toggle;
  toggle.SetIsOnWithoutNotify(!isDay);
  toggleClicks = toggle.onValueChanged.Subscribe([this](bool night) {
    // The toggle means night and the flag means day, so equal values mean they disagree. Switching
    // on during the day gives true and true, and the mode flips; a toggle that already matches
    // does nothing.
    if (night == isDay) ModeChange();
  });
}

const DayNight_Manager::Look* DayNight_Manager::WorldLook() const {
  const auto own = worldLooks.find(worldName);
  return own == worldLooks.end() ? nullptr : &own->second;
}

const DayNight_Manager::Look& DayNight_Manager::CurrentLook() const {
  // Night is tested first, so a world's own look never replaces it.
  if (!isDay) return nightLook;
  const Look* own = WorldLook();
  return own ? *own : dayLook;
}

void DayNight_Manager::SetWorld(const std::string& name) {
  // The theme manager hears the name even when it is unchanged, and before UpdateMode hands it the
  // new tint.
  if (ThemeManager* themes = ThemeManager::instance) themes->SetWorld(name);
  if (name == worldName) return;
  worldName = name;
  UpdateMode();
}

void DayNight_Manager::ApplySnow() const {
  // Asks for the world's look, not the current one; the current one at night is nightLook, which
  // would stop the snow.
  const Look* own = WorldLook();
  if (GameObject* snow = scene().Get(snowfall)) snow->SetActive(own && own->snow);
}

void DayNight_Manager::UpdateMode() {
  const Look& look = CurrentLook();
  if (ThemeManager* themes = ThemeManager::instance) {
    ThemeManager::ModeTint tint;
    tint.grade = look.grade;
    tint.board = look.boardTint;
    tint.cube = look.cubeTint;
    tint.ownBackdrop = look.ownBackdrop;
    tint.backdrop = {look.backdropTop, look.backdropMiddle, look.backdropBottom};
    themes->SetModeTint(tint);
  }
  ApplyRenderSettings(look);
  ApplyHud(look);
  ApplySnow();
  if (dayToggle) dayToggle->SetIsOnWithoutNotify(!isDay);
}

void DayNight_Manager::ModeChange() {
  // The flip is not written to kDay.
  isDay = !isDay;
  UpdateMode();
}

void DayNight_Manager::ApplyRenderSettings(const Look& look) const {
  RenderSettings::fog = look.fog;
  // Linear fog is the mode that uses the start and end distances: from 30 to 90, an object at 60
  // is half fogged.
  RenderSettings::fogMode = RenderSettings::FogMode::Linear;
  RenderSettings::fogColor = look.fogColor;
  RenderSettings::fogStartDistance = look.fogStart;
  RenderSettings::fogEndDistance = look.fogEnd;
  RenderSettings::ambientSkyColor = look.ambientSky;
  RenderSettings::ambientGroundColor = look.ambientGround;
  if (sun) {
    sun->color = look.lightColor;
    sun->intensity = look.lightIntensity;
  }
}

void DayNight_Manager::ApplyHud(const Look& look) const {
  for (Graphic* g : labels)
    if (g) g->color = look.labelColor;
  for (Graphic* g : barFrames)
    if (g) g->color = look.barFrameColor;
}
