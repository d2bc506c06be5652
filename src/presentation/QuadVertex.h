#pragma once
// Colours a 4-vertex quad with one colour and cross-fades it over time. The colour array
// is shared by every quad (it is rebuilt from the quad's own colour before each use).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/StateField.h"
#include "platform/math/Color.h"
#include "presentation/GradientVerts.h"
#include "presentation/PresentationState.h"

class Mesh;

class QuadVertex : public CloneableComponent<QuadVertex> {
 public:
  using Front = GradientVerts::Front;

  static constexpr StateField<&PresentationState::colors> colors{};

  Front front;
  Color currentColor = Color::white();
  Color fromColor = Color::white();
  Color toColor = Color::white();
  float TweenColorDuratoin = 1;
  bool isTweenColor = false;
  float timer_TweenColor = 0;  // progress of the cross-fade, 0..1

  Mesh* msh = nullptr;  // the object's own mesh, taken when created
  int vertexCount = 4;
  std::vector<Color> vertexColors;  // what the quad's mesh shows
  double tweenElapsed = 0;          // seconds of the running cross-fade

  void Awake() override;
  void Update() override;

  void UpdateColor();
  void DoApply();
  void ChangeColor(Color color);
  void TweenColor(Color from, Color to, float duration);
  void TweenAlpha(float fromAlpha, float toAlpha, float duration);
  void TweenColorFinished();
};
