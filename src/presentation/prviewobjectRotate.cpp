/*
 * Adds the same rotation at each update; Awake exposes the amount by name.
 */
#include "presentation/prviewobjectRotate.h"

#include "platform/core/Transform.h"

void prviewobjectRotate::Awake() { Expose("prviewobjectRotate.rotationAmount", &rotationAmount); }

void prviewobjectRotate::Update() { transform().Rotate(rotationAmount); }
