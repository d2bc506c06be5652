/*
 * Shrinks backdrop cubes whose projected circle touches a shown widget and lets them grow back
 * afterwards. LateUpdate first makes sure that Resolve has found widgets and noted each cube's
 * full size, then projects every cube, asks Blocked about it and eases its presence between 0 and
 * 1.
 */
#include "presentation/SceneryKeepOut.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

void SceneryKeepOut::Resolve() {
  // The widgets are looked up once they exist: the interface is built after the backdrop.
  zoneObjects.clear();
  for (const std::string& path : zones)
    if (GameObject* o = scene().Find(path)) zoneObjects.push_back(o->handle());
  cubes.clear();
  for (Transform* child : transform().children())
    cubes.push_back({child->gameObject().handle(), child->localScale()});
  // Stays false until at least one widget is found, so the search repeats each frame. No cube is
  // scaled before that, so the sizes noted above are the full ones.
  resolved = !zoneObjects.empty();
}

bool SceneryKeepOut::Blocked(Vector2 center, float radius) {
  for (ObjectHandle h : zoneObjects) {
    GameObject* o = scene().Get(h);
    if (!o || !o->activeInHierarchy()) continue;
    const auto* rect = o->GetComponent<RectTransform>();
    if (!rect) continue;
    const UiRect r = rect->ScreenRect();
    // Finds the point of the widened rectangle nearest to the centre. For a right edge at 200 and
    // a margin of 24, a centre at x = 250 gives 224, so a radius of 26 or more touches.
    const float nx = std::clamp(center.x, r.x - margin, r.xMax() + margin);
    const float ny = std::clamp(center.y, r.y - margin, r.yMax() + margin);
    const float dx = center.x - nx, dy = center.y - ny;
    if (dx * dx + dy * dy <= radius * radius) return true;
  }
  return false;
}

void SceneryKeepOut::LateUpdate() {
  if (!resolved) Resolve();
  const Camera* camera = Camera::main();
  if (!camera || zoneObjects.empty()) return;
  const Vector3 right = camera->transform().right();
  const float step = easeSeconds > 0 ? Time::unscaledDeltaTime / easeSeconds : 1;
  for (Cube& cube : cubes) {
    GameObject* o = scene().Get(cube.object);
    if (!o) continue;
    Transform& t = o->transform();
    const Vector3 at = t.position();
    const Vector3 centre = camera->WorldToScreenPoint(at);
    // The cube's reach on screen: half its diagonal, seen side-on.
    const float reach = std::max({cube.scale.x, cube.scale.y, cube.scale.z}) * 0.87f;
    const Vector3 edge = camera->WorldToScreenPoint(at + right * reach);
    const float radius = Vector2{edge.x - centre.x, edge.y - centre.y}.magnitude();
    // A cube behind the camera has no usable screen position, so it counts as hidden.
    const bool hidden = centre.z <= 0 || Blocked({centre.x, centre.y}, radius);
    cube.presence = std::clamp(cube.presence + (hidden ? -step : step), 0.0f, 1.0f);
    // Smooths both ends of the linear presence: 0.25 becomes about 0.16, while 0 and 1 stay put.
    const float p = cube.presence * cube.presence * (3 - 2 * cube.presence);
    t.SetLocalScale(cube.scale * std::max(p, 0.001f));
  }
}
