/*
 * Sets up small physics scenes for tests and records what their triggers report. Step counts and
 * seconds both become calls to Engine::Frame with the stored step, so the step has to be right
 * before time is advanced. The helpers return references to objects in the engine's scene, which
 * the PhysicsScene owns, so they must not be used after it is gone.
 */
#pragma once
// A bare engine (no settings database) whose fixed step equals the frame, so every Frame
// runs exactly one physics step; helpers build floors, cubes and triggers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Engine.h"
#include "support/ExpectNear.h"

// Records every trigger enter of its object; an optional reaction runs inside the callback.
class TriggerLog : public Component {
 public:
  void OnTriggerEnter(GameObject& other) override {
    // Name and tag are copied before the reaction runs, so the record stays readable even if the
    // reaction destroys the other object.
    others.push_back(other.name);
    tags.push_back(other.tag);
    if (reaction) reaction(other);
  }
  std::vector<std::string> others;
  std::vector<std::string> tags;
  std::function<void(GameObject&)> reaction;
};

class PhysicsScene {
 public:
  explicit PhysicsScene(float step = 1.0f / 60.0f) : engine(Options()) { SetStep(step); }

  static EngineOptions Options() {
    EngineOptions o;
    o.openSettings = false;
    return o;
  }
  void SetStep(float s) {
    step = s;
    // This is a static shared by the whole process: the value outlives the scene until another one
    // is built or SetStep is called again.
    Time::fixedDeltaTime = s;
  }
  Scene& scene() { return engine.scene(); }
  PhysicsWorld& world() { return engine.physics(); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(step);
  }
  // Adding 0.5 before truncating rounds to the nearest step: 0.6 s at 1/60 is 36 steps, even if
  // the division lands just below 36.
  void Seconds(float s) { Steps(static_cast<int>(s / step + 0.5f)); }

  GameObject& Static(const std::string& name, Vector3 pos, Vector3 size, Transform* parent = nullptr) {
    GameObject& o = scene().CreateObject(name, parent);
    o.transform().SetLocalPosition(pos);
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
  }
  // A centre at -0.5 with height 1 puts the top face at y = 0, so a resting unit cube has its
  // centre at 0.5.
  GameObject& Floor() { return Static("Floor", {0, -0.5f, 0}, {60, 1, 60}); }
  GameObject& Cube(const std::string& name, Vector3 pos, float mass = 1, Transform* parent = nullptr) {
    GameObject& o = scene().CreateObject(name, parent);
    o.transform().SetLocalPosition(pos);
    o.AddComponent<Rigidbody>().SetMass(mass);
    o.AddComponent<BoxCollider>();
    return o;
  }
  GameObject& Trigger(const std::string& name, Vector3 pos, Vector3 size, bool kinematicBody) {
    GameObject& o = scene().CreateObject(name);
    o.transform().SetLocalPosition(pos);
    if (kinematicBody) o.AddComponent<Rigidbody>().SetIsKinematic(true);
    auto& c = o.AddComponent<BoxCollider>();
    c.SetSize(size);
    c.SetIsTrigger(true);
    o.AddComponent<TriggerLog>();
    return o;
  }
  static Rigidbody& Body(GameObject& o) { return *o.GetComponent<Rigidbody>(); }
  static TriggerLog& Log(GameObject& o) { return *o.GetComponent<TriggerLog>(); }

  Engine engine;
  float step = 1.0f / 60.0f;
};
