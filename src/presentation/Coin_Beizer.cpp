/*
 * Sends pooled coins to the counter by two routes: a burst coroutine that launches slots one after
 * another, and single flights from a given point. Both mark a slot busy, hand its coin to a tween
 * sequence of its own and end in Sequence_Finish, which frees the slot and punches the counter.
 * Awake has to fill the pool first; with an empty pool neither route launches anything.
 */
#include "presentation/Coin_Beizer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/animation/TweenSequence.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "presentation/AudioManager.h"

namespace {
// Arrivals closer together than this share one coin sound.
constexpr double kArrivalSoundGap = 0.06;
// A coin taken on the board pops up for this long, then flies into the counter.
constexpr float kPickupPop = 0.15f, kPickupFlight = 0.55f;

float Draw(float lo, float hi, float speed) { return Random::Range(lo * speed, hi * speed); }

RectTransform* RectOf(GameObject* obj) { return obj ? obj->GetComponent<RectTransform>() : nullptr; }
}  // namespace

void Coin_Beizer::Awake() {
  if (!particleObj) return;
  // A negative PoolCount counts as zero; cast to size_t unclamped, it would ask for an enormous
  // reserve.
  particles.reserve(static_cast<size_t>(std::max(PoolCount, 0)));
  ring.assign(static_cast<size_t>(std::max(PoolCount, 0)), Vector2{});
  for (int32_t i = 0; i < PoolCount; ++i) {
    GameObject& c = scene().Instantiate(*particleObj, &transform());
    c.name = std::to_string(i);
    c.transform().SetLocalScale(particleObj->transform().localScale());
    c.SetActive(false);
    particles.push_back({&c, true});
  }
}

int32_t Coin_Beizer::busyCount() const {
  return static_cast<int32_t>(
      std::count_if(particles.begin(), particles.end(), [](const PARTICLE& p) { return !p.isAvail; }));
}

void Coin_Beizer::Respwan() {
  if (gameObject().activeInHierarchy()) Spwan_Particles();
}

void Coin_Beizer::Spwan_Particles() {
  if (!gameObject().activeInHierarchy()) return;
  // Stops only the launching. Coins already in the air run on their own tween sequences, so they
  // still land and free their slots.
  StopSequence(run);
  run = StartSequence(*this, BurstRun());
}

Vector2 Coin_Beizer::Centre() const {
  const RectTransform* rt = GetComponent<RectTransform>();
  return rt ? rt->ScreenPosition() : Vector2{};
}

// Read when a flight is built, so a coin does not follow a counter that moves afterwards. Without
// a counter the coins head for the centre taken by the latest burst.
Vector2 Coin_Beizer::DestinationPoint() const {
  const RectTransform* rt = RectOf(DestinationObj);
  return rt ? rt->ScreenPosition() : centre;
}

Sequence Coin_Beizer::BurstRun() {
  centre = Centre();
  // Whole-number division: 7 coins get 51 degrees each, which leaves 54 for the last gap. The test
  // keeps a zero amount from dividing.
  angleStep = particleAmount > 0 ? static_cast<float>(360 / particleAmount) : 0;
  launched = 0;
  // PoolCount is public and may change after Awake, so the pool's real size bounds the run too.
  // When the slots run out first, fewer than particleAmount coins are launched.
  const size_t slots = std::min(particles.size(), static_cast<size_t>(std::max(PoolCount, 0)));
  size_t i = 0;
  while (i < slots && launched < particleAmount) {
    if (!particles[i].isAvail) {
      i += 2;  // a busy slot is passed over together with the one after it
      continue;
    }
    Launch(i, centre);
    ++launched;
    co_await EndOfFrame();
    co_await EndOfFrame();
    ++i;
  }
}

void Coin_Beizer::Launch(size_t slot, Vector2 from) {
  PARTICLE& p = particles[slot];
  p.isAvail = false;
  RectTransform* rt = RectOf(p.coinObject);
  const RectTransform* own = GetComponent<RectTransform>();
  const float unitsToPixels = own ? own->UnitsToPixels().x : 1;
  // The angle follows the slot, not the launch count: with a step of 36, slot 12 stands at 432
  // degrees, the same place as 72.
  const float angle = angleStep * static_cast<float>(slot) * Mathf::PI / 180;
  const float radius = Random::Range(Min_Radius, Max_Radius) * unitsToPixels;
  ring[slot] = from + Vector2{std::cos(angle), std::sin(angle)} * radius;
  p.coinObject->SetActive(true);
  // A coin without a RectTransform cannot fly, so it counts as arrived at once and its slot is not
  // left busy.
  if (!rt) return Sequence_Finish(p);
  rt->SetScreenPosition(from);

  const float s = Global_Speed;
  auto get = [rt] { return rt->ScreenPosition(); };
  auto set = [rt](Vector2 v) { rt->SetScreenPosition(v); };
  const Vector3 scale = particleObj ? particleObj->transform().localScale() : Vector3{1, 1, 1};
  p.coinObject->transform().SetLocalScale(scale * 0.5f);
  const float expand = Draw(Min_Expand_Duration, Max_Expand_Duration, s);
  TweenSequence flight = TweenSequence::Create();
  flight.SetTarget(*p.coinObject);
  // Wait, move out to the ring, wait, fly to the counter. The joined scale runs beside the outward
  // move and ends at 60% of it, so the coin is full size before it reaches the ring.
  flight.AppendInterval(Draw(Min_Expand_Dealy, Max_Expand_Dealy, s))
      .Append(Tween::To(*p.coinObject, get, set, ring[slot], expand))
      .Join(Tween::Scale(p.coinObject->transform(), scale, expand * 0.6f).SetEase(Ease::OutBack))
      .AppendInterval(Draw(Min_Dest_Dealy, Max_Dest_Dealy, s))
      .Append(Tween::To(*p.coinObject, get, set, DestinationPoint(), Draw(Min_Dest_Duration, Max_Dest_Duration, s))
                  .SetEase(Ease::InQuad));
  flight.OnComplete([this, slot] {
    if (slot < particles.size()) Sequence_Finish(particles[slot]);
  });
}

void Coin_Beizer::FlyFrom(Vector2 from) {
  // Takes the first free slot of the pool the bursts use, so a burst launched meanwhile finds that
  // slot busy.
  const auto free = std::find_if(particles.begin(), particles.end(), [](const PARTICLE& p) { return p.isAvail; });
  if (free == particles.end() || !free->coinObject) return;
  RectTransform* rt = RectOf(free->coinObject);
  free->isAvail = false;
  free->coinObject->SetActive(true);
  const size_t slot = static_cast<size_t>(free - particles.begin());
  if (!rt) return Sequence_Finish(*free);
  rt->SetScreenPosition(from);
  auto get = [rt] { return rt->ScreenPosition(); };
  auto set = [rt](Vector2 v) { rt->SetScreenPosition(v); };
  Transform& t = free->coinObject->transform();
  const Vector3 scale = particleObj ? particleObj->transform().localScale() : Vector3{1, 1, 1};
  t.SetLocalScale(scale * 0.4f);
  TweenSequence flight = TweenSequence::Create();
  flight.SetTarget(*free->coinObject);
  // For a template scale of 1 the coin grows from 0.4 to 1.2, then its x scale runs to -0.8 during
  // the flight. Passing through zero on the way is what makes it appear to flip.
  flight.Append(Tween::Scale(t, scale * 1.2f, kPickupPop).SetEase(Ease::OutBack))
      .Append(Tween::To(*free->coinObject, get, set, DestinationPoint(), kPickupFlight).SetEase(Ease::InQuad))
      .Join(Tween::Scale(t, Vector3{-scale.x, scale.y, scale.z} * 0.8f, kPickupFlight).SetEase(Ease::InOutSine));
  flight.OnComplete([this, slot] {
    if (slot < particles.size()) {
      // The flight ends shrunk and mirrored, so the template's scale is put back before the slot
      // is freed.
      if (GameObject* c = particles[slot].coinObject) c->transform().SetLocalScale(particleObj ? particleObj->transform().localScale() : Vector3{1, 1, 1});
      Sequence_Finish(particles[slot]);
    }
  });
}

void Coin_Beizer::Sequence_Finish(PARTICLE& particle) {
  if (particle.coinObject) particle.coinObject->SetActive(false);
  particle.isAvail = true;
  Punch();
}

void Coin_Beizer::Punch() {
  if (!DestinationObj) return;
  // An earlier punch may still be running; two tweens on one scale would fight each other.
  punch.Kill();
  Transform& t = DestinationObj->transform();
  t.SetLocalScale(Vector3{1, 1, 1} * (1 + arrivalPunch));
  punch = Tween::Scale(t, 1, 0.15f).SetEase(Ease::OutQuad);
  // The gap is measured from the last sound, not the last arrival: landings at 0, 0.04 and 0.07
  // seconds sound at 0 and 0.07.
  if (Time::unscaledTime - lastArrivalSound >= kArrivalSoundGap) {
    lastArrivalSound = Time::unscaledTime;
    if (auto* audio = AudioManager::instance) audio->PlayOneShot("clip_Coin", 0.7f);
  }
}
