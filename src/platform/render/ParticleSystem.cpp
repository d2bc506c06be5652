/*
 * Emits particles and moves them on the CPU. Play starts a cycle, and Update then runs Simulate
 * while the system is playing: it ages, moves and removes the live particles first, then fires due
 * bursts and steady emission through Spawn, so newcomers are untouched until the next step. Stop
 * ends emission but, unless told to clear, lets live particles run out before playing turns false.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/RenderState.h"

ParticleSystem::ParticleSystem() : rng(RenderState::Get().particleSeed += 0x6d2b79f5u) {
  material = std::make_shared<Material>(Shader::Find("Brimfold/Particle"));
  RenderState::Get().particleSystems.Add(this, registryIndex);
}

// Copies the settings, not the live particles or play state. The material is shared with the
// source, while the rng gets a new seed so the two systems don't emit in step.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : CloneableComponent<ParticleSystem>(o),
      duration(o.duration),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      useUnscaledTime(o.useUnscaledTime),
      worldSpace(o.worldSpace),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startColor(o.startColor),
      startColorAlt(o.startColorAlt),
      gravityModifier(o.gravityModifier),
      drag(o.drag),
      emissionRate(o.emissionRate),
      bursts(o.bursts),
      burstClusterRadius(o.burstClusterRadius),
      shape(o.shape),
      shapeRadius(o.shapeRadius),
      coneAngle(o.coneAngle),
      colorOverLifetime(o.colorOverLifetime),
      sizeAtEnd(o.sizeAtEnd),
      maxParticles(o.maxParticles),
      material(o.material),
      rng(RenderState::Get().particleSeed += 0x6d2b79f5u) {
  RenderState::Get().particleSystems.Add(this, registryIndex);
}

ParticleSystem::~ParticleSystem() { RenderState::Get().particleSystems.Remove(registryIndex); }

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  playing = emitting = true;
  cycleTime = 0;
  emitDebt = 0;
  nextBurst = 0;
}

void ParticleSystem::Stop(bool clear) {
  emitting = false;
  if (clear) live.clear();
  if (live.empty()) playing = false;
}

float ParticleSystem::Rand01() {
  rng ^= rng << 13;
  rng ^= rng >> 17;
  rng ^= rng << 5;
  // Dropping 8 bits leaves 24, which a float holds exactly, so the result stays below 1.
  return static_cast<float>(rng >> 8) / static_cast<float>(1u << 24);
}

Vector3 ParticleSystem::RandomDirection(Vector3& offset) {
  // Uniform height u and uniform angle phi give directions spread evenly over the sphere.
  const float u = Rand01() * 2 - 1, phi = Rand01() * 2 * Mathf::PI;
  const float s = std::sqrt(std::max(0.0f, 1 - u * u));
  Vector3 dir{s * std::cos(phi), u, s * std::sin(phi)};
  switch (shape) {
    case Shape::Sphere:
      break;
    case Shape::Hemisphere:
      dir.y = std::fabs(dir.y);
      break;
    case Shape::Cone: {
      // The square root offsets the crowding toward the axis that an even spread of angles would
      // cause.
      const float a = coneAngle * Mathf::Deg2Rad * std::sqrt(Rand01());
      dir = {std::sin(a) * std::cos(phi), std::cos(a), std::sin(a) * std::sin(phi)};
      break;
    }
    case Shape::Circle:
      dir = {std::cos(phi), 0, std::sin(phi)};
      break;
  }
  offset = dir * (shapeRadius * Rand01());
  return dir;
}

void ParticleSystem::Spawn(Vector3 origin) {
  if (static_cast<int>(live.size()) >= maxParticles) return;
  Vector3 offset;
  Vector3 dir = RandomDirection(offset);
  Particle p;
  if (worldSpace) {
    const Transform& t = transform();
    p.position = t.TransformPoint(origin + offset);
    dir = t.TransformDirection(dir);
  } else {
    p.position = origin + offset;
  }
  p.velocity = dir * RandRange(startSpeed);
  p.color = Color::Lerp(startColor, startColorAlt, Rand01());
  p.size = RandRange(startSize);
  p.lifetime = std::max(RandRange(startLifetime), 0.01f);
  live.push_back(p);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn({});
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  return worldSpace ? p.position : transform().TransformPoint(p.position);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // Age and move the live particles.
  const Vector3 gravity{0, -9.81f * gravityModifier, 0};
  // With drag 5 and dt 0.1 half the velocity is kept; the floor at 0 stops strong drag from
  // reversing motion.
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  for (auto& p : live) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
  }
  std::erase_if(live, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting) {
    const float before = cycleTime;
    cycleTime += dt;
    // Bursts must be sorted by time, as the loop stops at the first one not yet due.
    while (nextBurst < bursts.size() && bursts[nextBurst].time <= cycleTime) {
      Vector3 centre;
      if (burstClusterRadius > 0) {
        Vector3 ignored;
        const Vector3 d = RandomDirection(ignored);
        // One centre serves the whole burst; the height is folded upward and halved, making a low
        // dome.
        centre = Vector3{d.x, std::fabs(d.y) * 0.5f, d.z} * (burstClusterRadius * std::sqrt(Rand01()));
      }
      for (int i = 0; i < bursts[nextBurst].count; ++i) Spawn(centre);
      ++nextBurst;
    }
    // Only time within duration earns particles: rate 10, duration 2 and a step from 1.5 to 2.5
    // adds 5. Fractions carry over to later steps.
    emitDebt += emissionRate * (std::min(cycleTime, duration) - std::min(before, duration));
    while (emitDebt >= 1) {
      Spawn({});
      // Paid even when Spawn refuses at maxParticles, so no backlog builds up.
      emitDebt -= 1;
    }
    if (cycleTime >= duration) {
      if (loop) {
        // Keeps the overshoot, so loops don't drift by part of a frame.
        cycleTime -= duration;
        nextBurst = 0;
      } else {
        emitting = false;
      }
    }
  }
  if (!emitting && live.empty()) playing = false;
}

void ParticleSystem::Update() {
  if (!playing) return;
  Simulate(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

const std::vector<ParticleSystem*>& ParticleSystem::all() { return RenderState::Get().particleSystems.all(); }
