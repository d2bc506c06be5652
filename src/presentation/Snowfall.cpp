/*
 * Places the emitter relative to the main camera when enabled and again in each LateUpdate, and
 * fills an empty emitter by simulating it ahead.
 */
#include "presentation/Snowfall.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

void Snowfall::Follow() {
  const Camera* camera = Camera::main();
  if (!camera) return;
  const Transform& eye = camera->transform();
  transform().SetPositionAndRotation(eye.position() + eye.forward() * ahead + Vector3{0, height, 0},
                                     Quaternion::identity());
}

void Snowfall::OnEnable() {
  Follow();
  // Fill the air at once: run the emitter ahead by a flake's whole fall.
  if (auto* flakes = GetComponent<ParticleSystem>(); flakes && flakes->particleCount() == 0) {
    flakes->Play();
    // 320 steps of 1/20 s make 16 seconds of snowfall.
    for (int i = 0; i < 320; ++i) flakes->Simulate(1.0f / 20);
  }
}

void Snowfall::LateUpdate() { Follow(); }
