#pragma once
// Reading the UI's scene data (assets/scene/*.json): the values that name something in the
// scene or in the engine. Each throws a DataError naming the file and the field.
#include "platform/animation/Easing.h"
#include "platform/core/DataNode.h"

class GameObject;
class Scene;

class UiSceneData {
 public:
  // An ease by its name ("OutBack").
  static Ease ReadEase(const DataNode& node);
  // The object at the path the node holds ("Canvas/Settings/Panel"), inactive ones included.
  static GameObject& ReadObject(Scene& scene, const DataNode& node);
};
