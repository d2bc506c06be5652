/*
 * Keeps one model of the list active and announces each switch. Store selections and the QA driver
 * come in through Select_Click, which refuses an index outside the list, while ChangeVehicle steps
 * with wrap-around and hands over to UpdateVehicle. Both paths store the index first, then call
 * ShowOnly, then raise onVehicleChange, so listeners find the new model already active.
 */
#include "store/Vehicle_Manager.h"

#include "platform/core/FieldRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Label.h"
#include "presentation/clrWiper.h"

void Vehicle_Manager::Select_Click(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(vehicles.size())) {
    Log::Warning("Vehicle_Manager: no model " + std::to_string(index) + " of " + std::to_string(vehicles.size()) +
                 "; the current model stays");
    return;
  }
  currentVehicleIndex = index;
  ShowOnly(index);
  onVehicleChange->Invoke();
}

void Vehicle_Manager::ChangeVehicle(bool /*isInitial*/) {
  ++currentVehicleIndex;
  // With 3 models, index 2 steps to 3 and wraps to 0. With an empty list the index also ends at 0,
  // and ShowOnly then activates nothing.
  if (currentVehicleIndex >= static_cast<int32_t>(vehicles.size())) currentVehicleIndex = 0;
  UpdateVehicle();
}

void Vehicle_Manager::UpdateVehicle() {
  ShowOnly(currentVehicleIndex);
  if (lbl_Index) lbl_Index->text = std::to_string(currentVehicleIndex);
  onVehicleChange->Invoke();
}

void Vehicle_Manager::ShowOnly(int32_t index) {
  for (GameObject* model : vehicles)
    if (model) model->SetActive(false);
  if (index >= 0 && index < static_cast<int32_t>(vehicles.size()) && vehicles[index]) vehicles[index]->SetActive(true);
}

void Vehicle_Manager::Awake() {
  wiperColors.clear();
  // A model without the component still adds a null, so that wiperColors[k] keeps belonging to
  // vehicles[k].
  for (GameObject* model : vehicles) wiperColors.push_back(model ? model->GetComponent<clrWiper>() : nullptr);
  // Setting the index from the QA driver selects that model, as a store selection does.
  FieldRegistry::Add(
      "Vehicle_Manager.currentVehicleIndex", serial(),
      [] { return FieldValue(static_cast<int64_t>(currentVehicleIndex)); },
      [this](const FieldValue& v) {
        int32_t index = 0;
        std::string error = FieldRegistry::FromValue(v, index);
        if (!error.empty()) return error;
        // Select_Click checks the range too but only logs; the driver needs the error text
        // returned.
        if (index < 0 || index >= static_cast<int32_t>(vehicles.size()))
          return "no model " + std::to_string(index) + " of " + std::to_string(vehicles.size());
        Select_Click(index);
        return std::string{};
      });
  FieldRegistry::Add(
      "Vehicle_Manager.vehicles", serial(), [this] { return FieldValue(static_cast<int64_t>(vehicles.size())); },
      nullptr);
  FieldRegistry::Add(
      "Vehicle_Manager.wiperColors", serial(),
      [this] {
        int64_t withColours = 0;
        for (const clrWiper* c : wiperColors) withColours += c != nullptr;
        return FieldValue(withColours);
      },
      nullptr);
  FieldRegistry::Add(
      "Vehicle_Manager.onVehicleChange", serial(),
      [] { return FieldValue(static_cast<int64_t>(onVehicleChange->listenerCount())); }, nullptr);
}
