#pragma once
// Reading the UI's scene data (assets/scene/*.json): the values that name something in the
// scene or in the engine. Each throws a DataError naming the file and the field.
#include "platform/animation/Easing.h"
#include "platform/core/DataNode.h"
#include "platform/core/GameObject.h"

class Scene;

class UiSceneData {
 public:
  // An ease by its name ("OutBack").
  static Ease ReadEase(const DataNode& node);
  // The object at the path the node holds ("Canvas/Settings/Panel"), inactive ones included.
  static GameObject& ReadObject(Scene& scene, const DataNode& node);
  // The component `T` on the object the member `field` of `data` names; none when the member
  // is optional and absent.
  template <class T>
  static T* ReadWidget(Scene& scene, const DataNode& data, const char* field, bool optional = false) {
    if (optional && !data.Has(field)) return nullptr;
    GameObject& obj = ReadObject(scene, data[field]);
    T* c = obj.GetComponent<T>();
    if (!c) throw DataError(data[field].Describe() + ": " + obj.Path() + " has not the widget this field needs");
    return c;
  }
};
