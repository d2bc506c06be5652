/*
 * Leaves removal to one delayed call queued in Start, so nothing runs per frame.
 */
#include "presentation/AutoDestruct.h"

#include "platform/animation/Sequence.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

void AutoDestruct::Start() {
  if (Time::time <= 1.0) return;
  InvokeAfter(*this, DestroyTime, [this] { scene().Destroy(gameObject()); });
}
