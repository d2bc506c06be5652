/*
 * Awake finds each quad's parent and mesh once; DoApply then resizes the parents and repaints the
 * corners from the current fields. A changed colour or Middle shows only once DoApply has run.
 */
#include "presentation/_3Color_Gradient.h"

#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

void _3Color_Gradient::Awake() {
  if (mf_1 && mf_1->transform().parent()) part1 = &mf_1->transform().parent()->gameObject();
  if (mf_2 && mf_2->transform().parent()) part2 = &mf_2->transform().parent()->gameObject();
  auto own = [](GameObject* holder) -> Mesh* {
    auto* filter = holder ? holder->GetComponent<MeshFilter>() : nullptr;
    // A holder without a filter or a shared mesh gives null, and DoApply then skips that quad's
    // colours.
    return filter && filter->sharedMesh ? &filter->mesh() : nullptr;
  };
  msh_1 = own(mf_1);
  msh_2 = own(mf_2);
  if (msh_1) vertexCount_1 = msh_1->vertexCount();
  EXPOSE(Middle);
  EXPOSE(TopColor);
  EXPOSE(MiddleColor);
  EXPOSE(BottomColor);
}

void _3Color_Gradient::DoApply() {
  if (part1) {
    const Vector3 s = part1->transform().localScale();
    // The two heights add up to 10: Middle = 3 makes the upper part 7 high and the lower part 3.
    part1->transform().SetLocalScale({s.x, 10 - Middle, s.z});
  }
  if (part2) {
    const Vector3 s = part2->transform().localScale();
    part2->transform().SetLocalScale({s.x, Middle, s.z});
  }
  // Both arrays follow the upper quad's vertex count; corners past the fourth stay white.
  const size_t n = static_cast<size_t>(vertexCount_1 > 4 ? vertexCount_1 : 4);
  colors_1.assign(n, Color::white());
  colors_2.assign(n, Color::white());
  // In each quad corners 0 and 2 take the lower colour, 1 and 3 the upper one. MiddleColor stands
  // on both sides of the split, so the quads meet without a seam.
  colors_1[0] = MiddleColor, colors_1[1] = TopColor, colors_1[2] = MiddleColor, colors_1[3] = TopColor;
  colors_2[0] = BottomColor, colors_2[1] = MiddleColor, colors_2[2] = BottomColor, colors_2[3] = MiddleColor;
  if (msh_1) msh_1->SetColors(colors_1);
  if (msh_2) msh_2->SetColors(colors_2);
}
