/*
 * Turns the model by rotationAmount once per Update, unscaled by time.
 */
#include "presentation/prviewobjectRotate.h"

#include "platform/core/Transform.h"

void prviewobjectRotate::Awake() { EXPOSE(rotationAmount); }

void prviewobjectRotate::Update() { transform().Rotate(rotationAmount); }
