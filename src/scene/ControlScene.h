#pragma once
// Scene set-up of the player's controls: the scooper (a flat pusher with side wings, its
// physics body and both movement sets), the floating joystick and swipe detector, and the
// camera rig that follows the scooper and fits the board to the screen's shape. Values come
// from assets/scene/scooper.json. Called inside the scene's load, after the board's camera
// exists.
#include <cstdint>
#include <string>
#include <vector>

class DataNode;
class GameObject;
class Scene;
class Toggle;
class Transform;
struct MOVEMENTSET;

class ControlScene {
 public:
  static void Build(Scene& scene);
  static std::string DefaultPath();
  // The scooper's models in character order (assets/scene/vehicles.json).
  static std::string VehicleListPath();
  // The model a fresh install shows (the classic red scooper).
  static constexpr int32_t kDefaultVehicle = 47;
  // The object layer of the models, so a camera can draw them alone (store icons).
  static constexpr int kVehicleLayer = 8;
  // One hidden object per model under a "Vehicles" child of `scooper`, each with its mesh and
  // trail colours; a model file that will not load logs its path and shows a plain block of
  // the blade's size. Throws DataError for a list out of character order.
  static std::vector<GameObject*> BuildVehicles(Scene& scene, Transform& scooper, const DataNode& list, float width,
                                                float height, float thickness);
  // A movement set from its table; throws DataError for a value the movement step cannot use.
  static MOVEMENTSET ReadSet(const DataNode& node);
  // The settings window's steering switch (on: low sensitivity) and its two labels, of which
  // the scooper shows the one in force.
  static void BindSensitivity(Toggle& toggle, GameObject& normalLabel, GameObject& lowLabel);
};
