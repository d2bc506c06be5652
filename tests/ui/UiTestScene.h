#pragma once
// Small builders for UI test scenes: a canvas and anchored widgets under it.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

inline GameObject& MakeCanvas(Scene& scene, const std::string& name = "Canvas", int order = 0) {
  GameObject& obj = scene.CreateObject(name);
  obj.AddComponent<Canvas>().sortingOrder = order;
  return obj;
}

// A widget anchored at `anchor` of its parent, `size` canvas units, pivot at its centre.
inline GameObject& MakeRect(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos,
                            Vector2 size) {
  GameObject& obj = scene.CreateObject(name, &parent.transform());
  auto& rt = obj.AddComponent<RectTransform>();
  rt.SetAnchors(anchor, anchor);
  rt.sizeDelta = size;
  rt.SetAnchoredPosition(pos);
  return obj;
}

inline GameObject& MakeFullScreen(Scene& scene, GameObject& parent, const std::string& name) {
  GameObject& obj = scene.CreateObject(name, &parent.transform());
  obj.AddComponent<RectTransform>().Stretch();
  return obj;
}
