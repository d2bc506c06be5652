#pragma once
// One set of the scooper's handling constants. The scooper holds a normal and a low
// (slower) set; the defaults here are the record's own, the scene gives both sets their values.
struct MOVEMENTSET {
  float moveSensitivity = 1;       // world distance per unit of joystick drag
  float turnSpeed = 15;            // heading's approach to the drag direction, per second
  float force = 1;                 // smoothed force value → pushing velocity change
  float forceLimit = 5;            // upper bound of the smoothed force (before frame-rate scaling)
  float friction = 0;              // rate per second at which the force follows its goal
  float frictionNoTouch = 0;       // extra factor on friction while no finger is down
  float minDragRequired = 1;       // squared normalised drag needed to steer
  float boostMultiplierScale = 1;  // scooper scale while the size booster is on
};
