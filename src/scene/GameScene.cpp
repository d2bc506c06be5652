#include "scene/GameScene.h"

#include "platform/Scene.h"
#include "scene/StartupObjects.h"

void GameScene::Build(Scene& scene) {
  scene.BeginLoad();
  StartupObjects::Build(scene);
  scene.EndLoad();
}
