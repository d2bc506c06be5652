/*
 * Colours a quad through its mesh's vertex colours, at once or as a cross-fade that Update
 * advances every frame. UpdateColor and DoApply fill the first four entries of the colour array
 * all quads share, and Assign then copies them into this quad's vertexColors and mesh. Another
 * quad may overwrite the shared array at its next turn, so the fill and the copy must stay
 * together.
 */
#include "presentation/QuadVertex.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

void QuadVertex::Awake() {
  // A copied component may still hold its template's mesh pointer, so it is dropped before the own
  // mesh is looked up.
  msh = nullptr;
  if (auto* filter = GetComponent<MeshFilter>(); filter && filter->sharedMesh) {
    msh = &filter->mesh();
    vertexCount = msh->vertexCount();
  }
  colors->assign(static_cast<size_t>(vertexCount > 0 ? vertexCount : 0), Color::white());
  UpdateColor();
  EXPOSE(isTweenColor);
  EXPOSE(timer_TweenColor);
  EXPOSE(TweenColorDuratoin);
  EXPOSE(currentColor);
}

namespace {
void Assign(std::vector<Color>& shared, std::vector<Color>& mesh, int vertexCount, Mesh* target) {
  const size_t n = static_cast<size_t>(vertexCount > 0 ? vertexCount : 0);
  if (shared.size() < 4) shared.resize(4, Color::white());
  // The smaller of the two sizes keeps the copy inside the shared array: a mesh of 6 vertices with
  // 4 shared colours gets those 4, then 2 white ones.
  mesh.assign(shared.begin(), shared.begin() + static_cast<std::ptrdiff_t>(std::min(n, shared.size())));
  mesh.resize(n, Color::white());
  if (target) target->SetColors(mesh);
}
}  // namespace

void QuadVertex::UpdateColor() {
  if (colors->size() < 4) colors->resize(4, Color::white());
  for (size_t i = 0; i < 4; ++i) colors[i] = currentColor;
  Assign(colors.value(), vertexColors, vertexCount, msh);
}

void QuadVertex::DoApply() {
  if (colors->size() < 4) colors->resize(4, Color::white());
  colors[0] = front.downRight;
  colors[1] = front.downLeft;
  colors[2] = front.uppearRight;
  colors[3] = front.uppearLeft;
  Assign(colors.value(), vertexColors, vertexCount, msh);
}

void QuadVertex::ChangeColor(Color color) {
  // A running fade has to end here, or the next Update would overwrite the new colour.
  isTweenColor = false;
  currentColor = color;
  UpdateColor();
}

void QuadVertex::TweenColor(Color from, Color to, float duration) {
  fromColor = from;
  toColor = to;
  TweenColorDuratoin = duration;
  timer_TweenColor = 0;
  tweenElapsed = 0;
  isTweenColor = true;
}

void QuadVertex::TweenAlpha(float fromAlpha, float toAlpha, float duration) {
  // Both ends use the present red, green and blue, so only the alpha moves.
  TweenColor(currentColor.WithAlpha(fromAlpha), currentColor.WithAlpha(toAlpha), duration);
}

void QuadVertex::TweenColorFinished() {
  currentColor = toColor;
  UpdateColor();
}

void QuadVertex::Update() {
  if (!isTweenColor) return;
  // Frame times summed as single-precision fractions fall short: sixty frames of 1/60 s make
  // 0.9999997 and a 1 s fade would end on frame 61. Seconds are summed in double precision and
  // a fade counts as over within a millionth of its length of the end (a zero duration at once).
  tweenElapsed += Time::deltaTime;
  const bool over = tweenElapsed >= TweenColorDuratoin * (1.0 - 1e-6);
  // The end test comes first, so a zero duration never reaches the division. Halfway values are
  // plain fractions: 0.5 s of a 2 s fade gives 0.25.
  timer_TweenColor = over ? 1.0f : static_cast<float>(tweenElapsed / TweenColorDuratoin);
  if (over) {
    currentColor = toColor;
    isTweenColor = false;
  } else {
    currentColor = Color::Lerp(fromColor, toColor, timer_TweenColor);
  }
  UpdateColor();
}
