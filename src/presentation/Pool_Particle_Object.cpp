#include "presentation/Pool_Particle_Object.h"

#include "platform/render/ParticleSystem.h"

void Pool_Particle_Object::Awake() {
  if (!ps) ps = GetComponent<ParticleSystem>();
}

// A copy made from a template points at the template's system: use its own instead.
ParticleSystem* Pool_Particle_Object::System() {
  if (auto* own = GetComponent<ParticleSystem>()) return own;
  return ps;
}

void Pool_Particle_Object::OnEnable() {
  if (auto* s = System()) s->Play();
}

void Pool_Particle_Object::OnDisable() {
  if (auto* s = System()) s->Stop();
}
