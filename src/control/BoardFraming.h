#pragma once
// Frames the board for the camera: with the camera's turn and field of view as they are, it
// finds the camera position at which the board's box fills the screen's width with a small
// margin, between the HUD at the top and the banner's room at the bottom (the banner's room
// is kept whether or not a banner shows, so the board never sits under one), centred in that
// band. The follow of the scooper is damped around that rest: the camera moves by a share of
// the scooper's way from the board's middle and never so far that the board's edges leave the
// band's follow room (a share of the screen height). Framed again when the screen changes
// size or the field of view changes (the aspect component adapts it to the screen's shape).
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class Camera;
class camFollow;

class BoardFraming : public Component {
 public:
  // The band, in canvas units of the 1080 × 1920 reference layout, and margins as shares.
  float hudHeight = 345;     // the level label, the progress bar and the top buttons
  float bannerHeight = 160;  // the banner's strip
  float sideMargin = 0.03f;  // of the screen width, on each side
  float followRoom = 0.015f;  // of the screen height, kept free above and below for the follow
  float followShare = 0.3f;   // of the scooper's way that the camera follows

  // The board's projected rectangle at the rest position, in screen pixels from the
  // bottom-left: (left, bottom) and (right, top).
  Vector2 boardMin, boardMax;

  void Awake() override;
  void LateUpdate() override;

  // Frames the board whose world box is min–max.
  void Frame(Vector3 min, Vector3 max);
  // The board box's projected rectangle with the camera at `position` (its turn unchanged).
  void Project(Vector3 position, Vector2& min, Vector2& max) const;
  // The band the board must stay in, in screen pixels from the bottom: bottom and top.
  Vector2 Band() const;

 private:
  Vector3 CentredAt(float distance) const;
  bool Fits(Vector3 position) const;
  void Refit();

  Camera* cam = nullptr;
  Vector3 boxMin, boxMax;
  bool hasBox = false;
  int framedWidth = 0, framedHeight = 0;
  float framedFov = 0;
};
