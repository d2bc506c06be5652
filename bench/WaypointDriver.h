#pragma once
// A scooper-sized body steered the way the player's drag steers it: each step it turns toward
// the next waypoint (on the ground plane) and is pushed along its facing at a steady speed.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"

struct WaypointDriver {
  std::vector<Vector3> waypoints;
  size_t next = 0;
  float heading = 180;
  Quaternion rest = Quaternion::identity();  // the body's own turn when it faces +z
  float catchUp = 0.2f;                      // share of the missing speed given each step

  explicit WaypointDriver(std::vector<Vector3> points) : waypoints(std::move(points)) {}

  void Drive(Rigidbody& body, float step) {
    const Vector3 p = body.position();
    Vector3 to = waypoints[next] - Vector3{p.x, 0, p.z};
    if (to.magnitude() < 1) {
      next = (next + 1) % waypoints.size();
      to = waypoints[next] - Vector3{p.x, 0, p.z};
    }
    const float goal = std::atan2(to.x, to.z) * Mathf::Rad2Deg;
    heading += Mathf::DeltaAngle(heading, goal) * std::min(1.0f, 15 * step);
    const Quaternion facing = Quaternion::Euler(0, heading, 0);
    body.MoveRotation(facing * rest);
    const Vector3 v = body.velocity();
    const Vector3 push = facing * Vector3{0, 0, 6} - Vector3{v.x, 0, v.z};
    body.AddForce(push * catchUp, ForceMode::VelocityChange);
  }
};
