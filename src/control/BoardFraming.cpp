#include "control/BoardFraming.h"

#include <algorithm>
#include <cmath>

#include "control/camFollow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace {
constexpr int kSearchSteps = 40;
constexpr float kNearest = 1, kFarthest = 400;

// Screen pixels per canvas unit of the root canvas (the reference layout's scale).
float CanvasScale() {
  for (const Canvas* canvas : Canvas::All())
    if (canvas && canvas->isRootCanvas()) return canvas->scaleFactor();
  return 1;
}
}  // namespace

void BoardFraming::Awake() {
  cam = GetComponent<Camera>();
  EXPOSE(hudHeight);
  EXPOSE(bannerHeight);
  EXPOSE(sideMargin);
  EXPOSE(followRoom);
  EXPOSE(followShare);
  EXPOSE(boardMin);
  EXPOSE(boardMax);
}

Vector2 BoardFraming::Band() const {
  const float scale = CanvasScale(), h = static_cast<float>(Screen::height);
  const float room = followRoom * h;
  return {bannerHeight * scale + room, h - hudHeight * scale - room};
}

void BoardFraming::Project(Vector3 position, Vector2& min, Vector2& max) const {
  min = {1e9f, 1e9f};
  max = {-1e9f, -1e9f};
  if (!cam) return;
  Transform& t = cam->transform();
  const Vector3 was = t.position();
  t.SetPosition(position);
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 p{corner & 1 ? boxMax.x : boxMin.x, corner & 2 ? boxMax.y : boxMin.y,
                    corner & 4 ? boxMax.z : boxMin.z};
    const Vector3 s = cam->WorldToScreenPoint(p);
    min = {std::min(min.x, s.x), std::min(min.y, s.y)};
    max = {std::max(max.x, s.x), std::max(max.y, s.y)};
  }
  t.SetPosition(was);
}

// The camera `distance` back from the box's centre along its view, then moved along the
// world's depth axis until the box's projection is centred in the band.
Vector3 BoardFraming::CentredAt(float distance) const {
  const Vector3 centre = (boxMin + boxMax) * 0.5f;
  const Vector3 back = centre - cam->transform().forward() * distance;
  const Vector2 band = Band();
  const float want = (band.x + band.y) * 0.5f;
  const auto middle = [&](float shift) {
    Vector2 lo, hi;
    Project(back + Vector3{0, 0, shift}, lo, hi);
    return (lo.y + hi.y) * 0.5f;
  };
  // Moving the camera forward lowers the board on the screen.
  float near = -distance, far = distance;
  for (int i = 0; i < kSearchSteps; ++i) {
    const float mid = (near + far) * 0.5f;
    (middle(mid) > want ? near : far) = mid;
  }
  return back + Vector3{0, 0, (near + far) * 0.5f};
}

bool BoardFraming::Fits(Vector3 position) const {
  Vector2 lo, hi;
  Project(position, lo, hi);
  const Vector2 band = Band();
  const float margin = sideMargin * static_cast<float>(Screen::width);
  return lo.x >= margin && hi.x <= static_cast<float>(Screen::width) - margin && lo.y >= band.x && hi.y <= band.y;
}

void BoardFraming::Frame(Vector3 min, Vector3 max) {
  boxMin = min;
  boxMax = max;
  hasBox = true;
  Refit();
}

void BoardFraming::Refit() {
  if (!cam || !hasBox) return;
  framedWidth = Screen::width;
  framedHeight = Screen::height;
  framedFov = cam->fieldOfView;
  // The nearest distance at which the centred board fits.
  float near = kNearest, far = kFarthest;
  for (int i = 0; i < kSearchSteps; ++i) {
    const float mid = (near + far) * 0.5f;
    (Fits(CentredAt(mid)) ? far : near) = mid;
  }
  const Vector3 rest = CentredAt(far);
  Project(rest, boardMin, boardMax);

  camFollow* follow = GetComponent<camFollow>();
  if (!follow) {
    cam->transform().SetPosition(rest);
    return;
  }
  // How far the camera may move before an edge crosses the follow room.
  Vector2 lo, hi;
  Project(rest + Vector3{0, 0, 1}, lo, hi);
  const float perUnit = std::max({std::abs(hi.y - boardMax.y), std::abs(lo.y - boardMin.y), 1e-3f});
  follow->followShare = followShare;
  follow->maxFollow = followRoom * static_cast<float>(Screen::height) / perUnit;
  follow->RestAt(rest, (boxMin + boxMax) * 0.5f);
}

void BoardFraming::LateUpdate() {
  if (Screen::width != framedWidth || Screen::height != framedHeight || (cam && cam->fieldOfView != framedFov)) Refit();
}
