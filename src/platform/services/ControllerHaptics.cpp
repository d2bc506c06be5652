/*
 * Opens a controller on the first Play and keeps it open for later ones. Each Play goes through
 * FindController, so an unplugged controller is replaced at the next haptic.
 */
#include "platform/services/ControllerHaptics.h"

#include <SDL2/SDL.h>

ControllerHaptics::ControllerHaptics() = default;

ControllerHaptics::~ControllerHaptics() {
  // The controller is closed before the subsystem it belongs to is shut down.
  if (controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
  if (subsystemUp) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

ControllerHaptics::Rumble ControllerHaptics::RumbleFor(HapticKind kind) {
  switch (kind) {
    case HapticKind::LightImpact:
      return {0.10f, 0.30f, 35};
    case HapticKind::MediumImpact:
      return {0.35f, 0.55f, 60};
    case HapticKind::HeavyImpact:
      return {0.80f, 1.00f, 110};
    case HapticKind::Success:
      return {0.25f, 0.70f, 140};
    case HapticKind::Error:
      return {0.65f, 0.40f, 220};
    case HapticKind::SelectionChange:
      return {0.00f, 0.20f, 18};
  }
  return {0, 0, 0};
}

void* ControllerHaptics::FindController() {
  auto* current = static_cast<SDL_GameController*>(controller);
  if (current && SDL_GameControllerGetAttached(current)) return current;
  // The handle outlives the unplugged device, so it has to be closed before another controller is
  // looked for.
  if (current) SDL_GameControllerClose(current);
  controller = nullptr;
  if (!subsystemUp) {
    // After a failure the flag stays false, so the next Play tries again and the destructor does
    // not quit a subsystem that never started.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
    subsystemUp = true;
  }
  SDL_GameControllerUpdate();
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
      // SDL can report rumble only for an opened controller, so each candidate is opened first and
      // closed again if it has none.
      if (SDL_GameControllerHasRumble(c)) return controller = c;
      SDL_GameControllerClose(c);
    }
  }
  return nullptr;
}

void ControllerHaptics::Play(HapticKind kind) {
  auto* c = static_cast<SDL_GameController*>(FindController());
  if (!c) return;
  const Rumble r = RumbleFor(kind);
  // Strengths scale to SDL's 16-bit range: 0.10 becomes 6553 and 1.00 becomes 65535. A new rumble
  // replaces one still playing.
  SDL_GameControllerRumble(c, static_cast<Uint16>(r.low * 0xFFFF), static_cast<Uint16>(r.high * 0xFFFF),
                           static_cast<Uint32>(r.milliseconds));
}
