#pragma once
// A developer tool for store icons: captures either the whole screen after a frame has been
// drawn ("Char<count>.png", without alpha) or, when transparent, one camera rendered alone into
// an off-screen target with alpha ("<namePrefix>_<count>.png"). Each arming writes one file
// into the persistent data folder and moves `count` on.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/Sequence.h"
#include "platform/core/Component.h"

class Camera;
class GameObject;
class Transform;

class Render_Character : public Component {
 public:
  bool isRead = false;  // capture armed
  int32_t count = 0;    // number of the next file
  Camera* cam = nullptr;
  Transform* parent = nullptr;  // its direct children are the character models
  std::vector<GameObject*> characters;
  std::string namePrefix = "char";
  bool isTranparent = false;

  void Awake() override;
  void Update() override;

  // Collects the direct children of `parent` (shown or not) as the characters and arms.
  void TakeIcon_Render();
  void DisableAllCharacters();

 private:
  Sequence CaptureScreenAfterFrame();
  void CaptureTransparent();

  SequenceHandle screenCapture;
};
