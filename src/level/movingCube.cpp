#include "level/movingCube.h"

#include "level/Cell.h"
#include "level/Level_Creator.h"
#include "platform/animation/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/ThemeManager.h"

namespace {
// A filled hole pops from this much of its size back to its own, as it shows its colour.
constexpr float kFillPop = 1.25f;
constexpr float kFillPopTime = 0.25f;
constexpr float kTurnUprightTime = 0.5f;
constexpr Vector3 kAboveScooper{0, 2, 0};
}  // namespace

movingCube::movingCube(const movingCube& other)
    : CloneableComponent<movingCube>(other), isAutoDestroy(other.isAutoDestroy), scooper(other.scooper) {}

void movingCube::Awake() {
  if (!bc) bc = GetComponent<BoxCollider>();
  if (!rb) rb = GetComponent<Rigidbody>();
}

void movingCube::OnTriggerEnter(GameObject& other) {
  if (isGliding) return;
  if (other.CompareTag("EmptyCube"))
    FillHole(other);
  else if (other.name == "baseTrigger")
    ReturnToScooper();
}

void movingCube::FixedUpdate() {
  if (isGliding) return;
  const Transform* parent = transform().parent();
  const float board = parent ? parent->position().y : 0.0f;
  const float y = rb ? rb->position().y : transform().position().y;
  if (y < board - kLostBelow) ReturnToScooper();
}

void movingCube::FillHole(GameObject& hole) {
  Cell* cell = hole.GetComponent<Cell>();
  BoxCollider* holeCollider = cell && cell->bc ? cell->bc : hole.GetComponent<BoxCollider>();
  // A hole that another cube took in this same step is no longer open.
  if (!holeCollider || !holeCollider->enabled()) return;
  isGliding = true;
  // Taken before it is counted, so the count's highlight of the open holes passes it by; a
  // flashing hole goes dark until its cube is in, like any other.
  holeCollider->SetEnabled(false);
  if (bc) bc->SetEnabled(false);
  MeshRenderer* holeLook = cell && cell->mr ? cell->mr : hole.GetComponent<MeshRenderer>();
  if (holeLook) {
    if (ThemeManager::instance) holeLook->sharedMaterial = ThemeManager::instance->emptyCube_Mat;
    holeLook->SetEnabled(false);
  }
  if (Level_Creator* lc = Level_Creator::instance; lc && lc->links.HoleFilled) lc->links.HoleFilled();
  // The tween carries the cube now; gravity would only fight it.
  if (rb) rb->SetIsKinematic(true);

  const ObjectHandle holeHandle = hole.handle();
  Tween::Move(transform(), hole.transform().position(), kGlideSpeed).SetSpeedBased().OnComplete([this, holeHandle] {
    if (GameObject* h = scene().Get(holeHandle)) {
      Cell* c = h->GetComponent<Cell>();
      if (MeshRenderer* look = c && c->mr ? c->mr : h->GetComponent<MeshRenderer>()) look->SetEnabled(true);
      // Filled, the hole looks like solid picture and bears cubes pushed over it.
      if (BoxCollider* floor = c ? c->FloorBox() : nullptr) floor->SetEnabled(true);
      const Vector3 rest = h->transform().localScale();
      Tween::Scale(h->transform(), rest, kFillPopTime).SetFrom(rest * kFillPop).SetEase(Ease::OutBack);
    }
    gameObject().SetActive(false);
  });
  Tween::Rotate(transform(), Vector3{}, kTurnUprightTime, RotateMode::FastBeyond360);
}

void movingCube::ReturnToScooper() {
  ++catchReturns;
  const GameObject* anchor = scene().Get(scooper);
  const Transform* above = anchor ? &anchor->transform() : transform().parent();
  const Vector3 at = (above ? above->position() : Vector3{}) + kAboveScooper;
  if (rb) {
    rb->SetVelocity({});
    rb->SetAngularVelocity({});
    rb->SetPosition(at);
    rb->WakeUp();
  } else {
    transform().SetPosition(at);
  }
}

void movingCube::DestroySelf(float time) {
  StopSequence(pendingDestroy);
  pendingDestroy = InvokeAfter(*this, time, [this] {
    if (isAutoDestroy) scene().Destroy(gameObject());
  });
}

void movingCube::StopAutoDestroy() {
  isAutoDestroy = false;
  StopSequence(pendingDestroy);
}
