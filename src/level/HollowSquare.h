#pragma once
// Lays out a rectangular frame from four bars and four corner pieces: the frame's inner
// width and depth and the thickness of its pieces give every piece its local position and
// scale.
#include <array>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class GameObject;

class HollowSquare : public CloneableComponent<HollowSquare> {
 public:
  // The pieces, in the order of the computed arrays below.
  enum Piece { LEFT_BAR, RIGHT_BAR, TOP_BAR, BOTTOM_BAR, TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT, PIECES };

  GameObject* LeftBar = nullptr;
  GameObject* RightBar = nullptr;
  GameObject* TopBar = nullptr;
  GameObject* BottomBar = nullptr;
  GameObject* TopLeftArch = nullptr;
  GameObject* TopRightArch = nullptr;
  GameObject* BottomLeftArch = nullptr;
  GameObject* BottomRightArch = nullptr;

  float Shape_Width = 4;
  float Shape_Height = 8;
  float Thickness_Width = 1;
  float Thickness_Height = 1;

  std::array<Vector3, PIECES> positions{};  // computed local positions
  std::array<Vector3, PIECES> scales{};     // computed local scales

  void Awake() override;

  // Computes every piece's position and scale and applies them.
  void GenerateShape();
  // Sets the height of every piece (bars' y scale, corners' z scale) to Thickness_Height.
  void AssignHeight();
  // Positions back to zero and scales to one.
  void ResetVar();

 private:
  std::array<GameObject*, PIECES> Pieces() const;
};
