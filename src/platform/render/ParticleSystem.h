#pragma once
// A simple CPU-simulated emitter of camera-facing soft sprites, drawn with all other
// emitters of the same material in one instanced call. Simulation runs in headless runs
// too (counts and positions are testable); only drawing needs a GPU. Emitters draw their
// randomness from their own generator, never from the game's global one.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Gradient.h"
#include "platform/render/Material.h"

class ParticleSystem : public CloneableComponent<ParticleSystem> {
 public:
  enum class Shape { Sphere, Hemisphere, Cone, Circle };

  struct Burst {
    float time = 0;  // seconds after the start of a cycle
    int count = 10;
  };
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color;
    float size = 1;
    float age = 0;
    float lifetime = 1;
  };

  ParticleSystem();
  ParticleSystem(const ParticleSystem& other);
  ~ParticleSystem() override;

  // --- emitter settings ------------------------------------------------------------
  float duration = 1.0f;  // length of one cycle
  bool loop = false;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  bool worldSpace = true;  // false: particles move with the emitter
  Vector2 startLifetime{0.6f, 1.0f};
  Vector2 startSpeed{2.0f, 4.0f};
  Vector2 startSize{0.15f, 0.3f};
  Color startColor = Color::white();
  Color startColorAlt = Color::white();  // each particle takes a random mix of the two
  float gravityModifier = 0;             // times 9.81 m/s² downwards
  float drag = 0;                        // fraction of speed lost per second
  float emissionRate = 0;                // particles per second while emitting
  std::vector<Burst> bursts;
  // Every burst starts from one random point within this radius of the emitter.
  float burstClusterRadius = 0;
  Shape shape = Shape::Sphere;
  float shapeRadius = 0.1f;
  float coneAngle = 25.0f;  // degrees, around the emitter's up axis
  Gradient colorOverLifetime{Color::white(), Color::white().WithAlpha(0)};
  float sizeAtEnd = 0.3f;  // size multiplier reached at the end of a life
  int maxParticles = 1000;
  std::shared_ptr<Material> material;

  // --- control --------------------------------------------------------------------
  void Play();
  // Stops emitting; live particles fade out unless `clear`.
  void Stop(bool clear = false);
  void Clear() { live.clear(); }
  void Emit(int count);
  bool isPlaying() const { return playing; }
  bool isEmitting() const { return playing && emitting; }
  int particleCount() const { return static_cast<int>(live.size()); }
  const std::vector<Particle>& particles() const { return live; }
  // Particle position in world space (local-space systems follow the emitter).
  Vector3 WorldPosition(const Particle& p) const;
  // Advances the simulation; Update calls it with the frame time.
  void Simulate(float dt);

  void Awake() override;
  void Update() override;

  static const std::vector<ParticleSystem*>& all();

 private:
  float Rand01();
  float RandRange(Vector2 range) { return range.x + (range.y - range.x) * Rand01(); }
  Vector3 RandomDirection(Vector3& offset);
  void Spawn(Vector3 origin);

  std::vector<Particle> live;
  bool playing = false;
  bool emitting = false;
  float cycleTime = 0;
  float emitDebt = 0;
  size_t nextBurst = 0;
  uint32_t rng;
  size_t registryIndex = 0;
};
