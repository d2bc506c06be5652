#include "presentation/CoinSpin.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {
}  // namespace

void CoinSpin::Update() {
  const auto now = static_cast<float>(Time::time);
  Transform& t = transform();
  t.SetLocalEulerAngles({0, std::fmod(now * degreesPerSecond, 360.0f), 0});
  Transform* glint = t.Find(kGlintName);
  if (!glint || glintPeriod <= 0 || glintTime <= 0) return;
  // Up and down again over the glint's time, at the start of every period.
  const float into = std::fmod(now, glintPeriod);
  const float size = into < glintTime ? std::sin(into / glintTime * Mathf::PI) : 0;
  glint->SetLocalScale({size * 0.9f, 0.02f, size * 0.18f});
}
