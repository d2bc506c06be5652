#pragma once
// Internal to the runtime: every class-wide value of one engine in one object, which the
// Engine makes before anything else and destroys after everything else. Each member is the
// current one of its kind while it lives, so the facades (Time, Input, Screen, Random,
// FieldRegistry, RenderSettings, QualitySettings, Texture, Haptics, UrlOpener, the UI
// routing and popups, …) read and write this engine's values, and a new engine starts from
// the members' defaults without anything being reset by hand.
#include "platform/audio/AudioState.h"
#include "platform/core/CoreState.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderState.h"
#include "platform/services/ServiceState.h"
#include "platform/ui/UiState.h"

struct EngineState {
  TimeState time;
  ScreenState screen;
  CoreState core;
  AudioState audio;
  ServiceState services;
  UiState ui;
  RenderSettingsState renderSettings;
  QualitySettingsState quality;
  RenderState render;
};
