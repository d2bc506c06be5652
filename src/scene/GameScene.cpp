#include "scene/GameScene.h"

#include "platform/Scene.h"
#include "scene/BoardScene.h"

void GameScene::Build(Scene& scene) {
  scene.BeginLoad();
  BoardScene::Build(scene);
  scene.EndLoad();
}
