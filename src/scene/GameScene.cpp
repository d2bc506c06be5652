/*
 * Builds the whole scene in a fixed order inside one load, from the board up to the screens and
 * the recording parts, because later steps look up what earlier ones made.
 */
#include "scene/GameScene.h"

#include "platform/core/Scene.h"
#include "scene/AdObjects.h"
#include "scene/AnalyticsObjects.h"
#include "scene/AudioObjects.h"
#include "scene/BoardScene.h"
#include "scene/ControlScene.h"
#include "scene/EventListeners.h"
#include "scene/FlowScene.h"
#include "scene/QualityObjects.h"
#include "scene/RecordingObjects.h"
#include "scene/ServiceObjects.h"
#include "scene/StartupObjects.h"
#include "scene/UiScene.h"

void GameScene::Build(Scene& scene) {
  scene.BeginLoad();
  // The board first: its lock table keys the encrypted settings before anyone reads them.
  BoardScene::Build(scene);
  EventListeners::Build(scene);
  QualityObjects::Build(scene);
  ControlScene::Build(scene);
  FlowScene::Build(scene);
  StartupObjects::Build(scene);
  AudioObjects::Build(scene);
  AnalyticsObjects::Build(scene);
  ServiceObjects::Build(scene);
  AdObjects::Build(scene);
  // The flow must already exist here: wiring its widgets does nothing without a live
  // PlayerController.
  UiScene::Build(scene);
  RecordingObjects::Wire(scene);
  scene.EndLoad();
}
