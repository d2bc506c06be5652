#pragma once
// Switches the scooper's visible model. Each character of the store has one model among the
// scooper's children, in character order; exactly one is active at a time. The store screens
// call Select_Click when they start and whenever the player selects a character, and
// onVehicleChange tells presentation components that the model changed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "store/StoreState.h"

class GameObject;
class Label;
class clrWiper;

class Vehicle_Manager : public SceneSingleton<Vehicle_Manager> {
 public:
  using OnVehicleChange = Event<>;

  std::vector<GameObject*> vehicles;   // model k belongs to the character at position k
  std::vector<clrWiper*> wiperColors;  // each model's trail colours, null where a model has none
  Label* lbl_Index = nullptr;          // the current index after a step-through

  static constexpr StateField<&StoreState::currentVehicleIndex> currentVehicleIndex{};
  static constexpr StateField<&StoreState::onVehicleChange> onVehicleChange{};

  // Activates model `index` alone. An index outside the model list keeps the current model
  // active (the selection is logged) so the scooper never goes invisible.
  void Select_Click(int32_t index);
  // Steps to the next model, back to the first after the last; `isInitial` has no effect.
  void ChangeVehicle(bool isInitial);
  void UpdateVehicle();

  // Looks up each model's trail colours.
  void Awake() override;

 private:
  void ShowOnly(int32_t index);
};
