/*
 * Spreads the face corner colours over a mesh's vertices. Awake takes the mesh and its vertex
 * count; DoApply then builds the colour array from the faces and uploads it. Changing a face
 * colour shows nothing until DoApply runs, directly or through DoCopyColor.
 */
#include "presentation/GradientVerts.h"

#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

void GradientVerts::Awake() {
  // A copy of the template's pointer would colour the template: take our own mesh.
  msh = nullptr;
  if (auto* filter = GetComponent<MeshFilter>(); filter && filter->sharedMesh) {
    msh = &filter->mesh();
    vertexCount = msh->vertexCount();
  }
}

void GradientVerts::DoCopyColor() {
  const Color c = top.uppearLeft;
  // The six faces are distinct types, so the casts give the list the single element type it needs.
  for (Face* f : {static_cast<Face*>(&top), static_cast<Face*>(&bottom), static_cast<Face*>(&left),
                  static_cast<Face*>(&right), static_cast<Face*>(&front), static_cast<Face*>(&back)})
    f->uppearLeft = f->uppearRight = f->downLeft = f->downRight = c;
  DoApply();
}

void GradientVerts::DoApply() {
  const size_t n = vertexCount > 0 ? static_cast<size_t>(vertexCount) : 0;
  // The table below fits exactly 24 vertices; other counts get one flat colour. Without a mesh the
  // array is still filled, but nothing is uploaded.
  if (n != 24) {
    vertexColors.assign(n, top.uppearLeft);
    if (msh) msh->SetColors(vertexColors);
    return;
  }
  // The block mesh lists its faces' corners in this order.
  vertexColors = {back.downRight,    back.downLeft,     back.uppearRight,   back.uppearLeft, top.downRight,
                  top.downLeft,      front.downRight,   front.downLeft,     top.uppearRight, top.uppearLeft,
                  front.uppearRight, front.uppearLeft,  bottom.uppearRight, bottom.downLeft, bottom.uppearLeft,
                  bottom.downRight,  left.downLeft,     left.uppearRight,   left.downRight,  left.uppearLeft,
                  right.downLeft,    right.uppearRight, right.downRight,    right.uppearLeft};
  if (msh) msh->SetColors(vertexColors);
}
