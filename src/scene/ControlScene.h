#pragma once
// Scene set-up of the player's controls: the scooper (a flat pusher with side wings, its
// physics body and both movement sets), the floating joystick and swipe detector, and the
// camera rig that follows the scooper and fits the board to the screen's shape. Values come
// from assets/scene/scooper.json. Called inside the scene's load, after the board's camera
// exists.
#include <string>

class DataNode;
class GameObject;
class Scene;
class Toggle;
struct MOVEMENTSET;

class ControlScene {
 public:
  static void Build(Scene& scene);
  static std::string DefaultPath();
  // A movement set from its table; throws DataError for a value the movement step cannot use.
  static MOVEMENTSET ReadSet(const DataNode& node);
  // The settings window's steering switch (on: low sensitivity) and its two labels, of which
  // the scooper shows the one in force.
  static void BindSensitivity(Toggle& toggle, GameObject& normalLabel, GameObject& lowLabel);
};
