/*
 * Resolves names held in scene data to an ease or a scene object, and throws a DataError
 * describing the node when the name matches nothing.
 */
#include "platform/ui/UiSceneData.h"

#include "platform/core/Scene.h"

Ease UiSceneData::ReadEase(const DataNode& node) {
  Ease ease;
  if (!Easing::FromName(node.AsString(), ease))
    throw DataError(node.Describe() + ": '" + node.AsString() + "' is not an ease");
  return ease;
}

GameObject& UiSceneData::ReadObject(Scene& scene, const DataNode& node) {
  const std::string path = node.AsString();
  GameObject* obj = scene.Find(path);
  if (!obj) throw DataError(node.Describe() + ": no object at '" + path + "'");
  return *obj;
}
