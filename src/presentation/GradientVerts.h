#pragma once
// Colours a 24-vertex block through its vertex colours: four corner colours per face.
// Each block keeps its own colour array, so colouring one hole never colours another.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

class Mesh;

class GradientVerts : public CloneableComponent<GradientVerts> {
 public:
  // Corner colours of one face.
  struct Face {
    Color uppearLeft = Color::white();
    Color uppearRight = Color::white();
    Color downLeft = Color::white();
    Color downRight = Color::white();
  };
  struct Top : Face {};
  struct Bottom : Face {};
  struct Left : Face {};
  struct Right : Face {};
  struct Front : Face {};
  struct Back : Face {};

  Top top;
  Bottom bottom;
  Left left;
  Right right;
  Front front;
  Back back;

  // The object's own mesh (taken when created), its vertex count and the colours last
  // applied to it.
  Mesh* msh = nullptr;
  int vertexCount = 24;
  std::vector<Color> vertexColors;

  void Awake() override;

  // Every corner of every face takes top.uppearLeft, then DoApply.
  void DoCopyColor();
  // One colour per vertex: the face corners for a 24-vertex block, top.uppearLeft for
  // any other mesh.
  void DoApply();
};
