#pragma once
// The coin burst of the reward screen: a ring of coins bursts out of the component's own
// place, pauses, and each coin then flies into the coin counter, which punches at every
// arrival. The coins come from a pool built once when the component is created, so a burst
// allocates nothing; a burst launched while coins are still flying takes only free slots.
//
// Launching takes two frames per coin. Positions are screen pixels; radii are canvas units of
// the component's own object. The coins are children of the component's object.
#include <cstdint>
#include <vector>

#include "platform/animation/Sequence.h"
#include "platform/animation/Tween.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class GameObject;
class RectTransform;

class Coin_Beizer : public Component {
 public:
  struct PARTICLE {
    GameObject* coinObject = nullptr;
    bool isAvail = true;
  };

  GameObject* particleObj = nullptr;  // the coin template
  int32_t PoolCount = 50;
  GameObject* DestinationObj = nullptr;  // the coin counter
  int32_t particleAmount = 10;
  float Min_Radius = 1, Max_Radius = 1;
  float Global_Speed = 1;
  float Min_Expand_Duration = 1, Max_Expand_Duration = 1;
  float Min_Expand_Dealy = 0, Max_Expand_Dealy = 0;
  float Min_Dest_Duration = 1, Max_Dest_Duration = 1;
  float Min_Dest_Dealy = 0, Max_Dest_Dealy = 0;
  float arrivalPunch = 0.15f;  // the counter grows by this share at each arrival

  Coin_Beizer() = default;
  Coin_Beizer(const Coin_Beizer&) = delete;

  void Awake() override;

  void Respwan();
  void Spwan_Particles();
  void Sequence_Finish(PARTICLE& particle);
  // One coin from the screen point `from` (a coin taken on the board) straight into the
  // counter: it pops up, flips as it flies, and the counter punches when it lands. Nothing
  // when every coin of the pool is flying.
  void FlyFrom(Vector2 from);

  const std::vector<PARTICLE>& pool() const { return particles; }
  // Where slot i sits on its ring, in screen pixels, once launched.
  const std::vector<Vector2>& ringPositions() const { return ring; }
  int32_t busyCount() const;
  // Coins launched by the last burst run (counted while it runs).
  int32_t launchedInRun() const { return launched; }
  bool isSpawning() const { return IsSequenceRunning(run); }
  float angleOffset() const { return angleStep; }

 private:
  Sequence BurstRun();
  Vector2 Centre() const;
  Vector2 DestinationPoint() const;
  void Launch(size_t slot, Vector2 centre);
  void Punch();

  std::vector<PARTICLE> particles;
  std::vector<Vector2> ring;
  Vector2 centre{};
  float angleStep = 0;
  int32_t launched = 0;
  SequenceHandle run;
  Tween punch;
  double lastArrivalSound = -1;
};
