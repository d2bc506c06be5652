#pragma once
// A pooled particle effect: plays while its pool hands the object out (switched on) and stops
// when the pool takes it back (switched off).
#include "platform/core/Component.h"

class ParticleSystem;

class Pool_Particle_Object : public CloneableComponent<Pool_Particle_Object> {
 public:
  ParticleSystem* ps = nullptr;  // on this object unless the scene names another

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  ParticleSystem* System();
};
