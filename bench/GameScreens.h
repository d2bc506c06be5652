#pragma once
// The game's screens (the UI scene under a main camera) built into an engine and left to
// settle for half a second, for benchmarks of the UI without a level.
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "scene/UiScene.h"

inline void BuildGameScreens(Engine& engine) {
  Scene& s = engine.scene();
  s.BeginLoad();
  s.CreateObject("Main Camera").AddComponent<Camera>();
  UiScene::Build(s);
  s.EndLoad();
  engine.AdvanceSeconds(0.5);
}
