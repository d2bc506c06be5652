#include "scene/GameScene.h"

#include "platform/Scene.h"

void GameScene::Build(Scene& scene) {
  scene.BeginLoad();
  scene.EndLoad();
}
