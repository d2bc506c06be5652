#pragma once
// A vertical three-colour gradient made of two stacked quads, 10 units high together and
// split at `Middle` from the bottom: bottom → middle colour below, middle → top above.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

class GameObject;
class Mesh;

class _3Color_Gradient : public CloneableComponent<_3Color_Gradient> {
 public:
  Color TopColor = Color::white();
  Color MiddleColor = Color::white();
  Color BottomColor = Color::white();
  float Middle = 5;  // split height on a scale of 10

  GameObject* mf_1 = nullptr;   // upper quad
  GameObject* mf_2 = nullptr;   // lower quad
  GameObject* part1 = nullptr;  // parents whose vertical scale sets each quad's height
  GameObject* part2 = nullptr;
  Mesh* msh_1 = nullptr;  // the quads' own meshes
  Mesh* msh_2 = nullptr;
  int vertexCount_1 = 4;                  // vertices of the upper quad's mesh
  std::vector<Color> colors_1, colors_2;  // vertex colours of the upper and lower quad

  void Awake() override;
  void DoApply();
};
