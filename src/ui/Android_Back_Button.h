#pragma once
// Marks a screen's own back or close button for the back key. The key presses the marked
// button through its plain button (when that is interactable) and through its navigation
// trigger; `parentCanvas` is the canvas that shows it, found when the marker is created.
#include "platform/core/Component.h"
#include "platform/core/ObjectHandle.h"

class Button;
class Canvas;
class NavigationTrigger;

class Android_Back_Button : public CloneableComponent<Android_Back_Button> {
 public:
  ComponentHandle parentCanvas;

  void Awake() override;
  // parentCanvas ← the nearest canvas among the object's parents, when there is one.
  void Assign_Inspecter();
  void ExecuteBack_Button();

  // Shown: the object is active in the hierarchy and its canvas is enabled.
  bool isVisible() const;
  Button* button() const;
  NavigationTrigger* navigationButton() const;

  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;
};
