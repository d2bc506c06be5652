#include "scene/ControlScene.h"

#include <cmath>
#include <memory>

#include "control/MOVEMENTSET.h"
#include "control/NewJoyStick.h"
#include "control/Smart_Camea_Aspect.h"
#include "control/SwipeControl.h"
#include "control/WiperController.h"
#include "control/camFollow.h"
#include "level/movingCube.h"
#include "platform/core/DataNode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/ui/Toggle.h"
#include "store/Vehicle_Manager.h"
#include "ui/KelGlobal.h"

std::string ControlScene::DefaultPath() { return Paths::assetsPath() + "/scene/scooper.json"; }

MOVEMENTSET ControlScene::ReadSet(const DataNode& node) {
  MOVEMENTSET set;
  set.moveSensitivity = node["moveSensitivity"].AsFloat();
  set.turnSpeed = node["turnSpeed"].AsFloat();
  set.force = node["force"].AsFloat();
  set.forceLimit = node["forceLimit"].AsFloat();
  set.friction = node["friction"].AsFloat();
  set.frictionNoTouch = node["frictionNoTouch"].AsFloat();
  set.minDragRequired = node["minDragRequired"].AsFloat();
  set.boostMultiplierScale = node["boostMultiplierScale"].AsFloat();
  // With no friction the push never builds up; a dead zone of 1 or more is never passed.
  if (!(set.friction > 0)) throw DataError(node["friction"].Describe() + " must be greater than 0");
  if (!(set.minDragRequired >= 0 && set.minDragRequired < 1))
    throw DataError(node["minDragRequired"].Describe() + " must be at least 0 and below 1");
  return set;
}

namespace {
struct Part {
  Vector3 center;
  Vector3 size;
  bool wing;
};

std::shared_ptr<Material> Paint(const DataNode& hex) {
  auto m = std::make_shared<Material>(Shader::Find("Brimfold/Lit"));
  m->SetColor("_Color", KelGlobal::HexToColor(hex.AsString()));
  return m;
}

// The model lies flat in its own frame (width along x, height along z, forward along −y) and
// stands up through the −90° tilt of the playing orientation.
WiperController& BuildScooper(Scene& scene, const DataNode& data) {
  const float w = data["width"].AsFloat(), h = data["height"].AsFloat();
  const float t = data["thickness"].AsFloat(), wing = data["wingLength"].AsFloat();
  const Part parts[] = {
      {{0, 0, h * 0.5f}, {w, t, h}, false},
      {{-(w - t) * 0.5f, -(t + wing) * 0.5f, h * 0.5f}, {t, wing, h}, true},
      {{(w - t) * 0.5f, -(t + wing) * 0.5f, h * 0.5f}, {t, wing, h}, true},
  };
  GameObject& scooper = scene.CreateObject("Scooper");
  scooper.tag = "Collector";  // what the board's coins answer to
  scooper.transform().SetLocalPosition(data["startPosition"].AsVector3());
  scooper.transform().SetLocalRotation(WiperController::HeadingRotation(0));
  const std::shared_ptr<Mesh> block = Mesh::CreateBlock();
  const std::shared_ptr<Material> bladeLook = Paint(data["color"]), wingLook = Paint(data["wingColor"]);
  GameObject& model = scene.CreateObject("Model", &scooper.transform());
  for (const Part& part : parts) {
    BoxCollider& box = scooper.AddComponent<BoxCollider>();
    box.SetCenter(part.center);
    box.SetSize(part.size);
    box.SetFriction(0.2f);
    GameObject& piece = scene.CreateObject(part.wing ? "Wing" : "Blade", &model.transform());
    piece.transform().SetLocalPosition(part.center);
    piece.transform().SetLocalScale(part.size);
    piece.AddComponent<MeshFilter>(block);
    piece.AddComponent<MeshRenderer>(part.wing ? wingLook : bladeLook);
  }
  // Held at its height and upright: it only slides and turns on the board, and it is fast
  // enough to need swept collision against the walls.
  Rigidbody& body = scooper.AddComponent<Rigidbody>();
  body.SetMass(data["mass"].AsFloat());
  body.SetDrag(data["drag"].AsFloat());
  body.SetAngularDrag(data["angularDrag"].AsFloat());
  body.SetUseGravity(false);
  body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                      RigidbodyConstraints::FreezeRotationZ);
  body.SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
  // One model per character; the store selects among them.
  scooper.AddComponent<Vehicle_Manager>().vehicles = {&model};
  return scooper.AddComponent<WiperController>();
}

GameObject& MainCamera(Scene& scene) {
  if (GameObject* existing = scene.Find("Main Camera")) return *existing;
  GameObject& cam = scene.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  cam.AddComponent<Camera>();
  return cam;
}

void BuildCameraRig(Scene& scene, const DataNode& data, Transform& scooper) {
  GameObject& cam = MainCamera(scene);
  const Vector3 position = data["position"].AsVector3();
  const float pitch = data["pitch"].AsFloat() * Mathf::Deg2Rad;
  cam.transform().SetPosition(position);
  cam.transform().LookAt(position + Vector3{0, -std::sin(pitch), std::cos(pitch)});

  camFollow& follow = cam.AddComponent<camFollow>();
  follow.Player = &scooper;
  const DataNode axes = data["follow"];
  follow.XFollow = axes[0].AsBool();
  follow.YFollow = axes[1].AsBool();
  follow.ZFollow = axes[2].AsBool();
  follow.posSmoothFactor = data["posSmoothFactor"].AsFloat();

  Smart_Camea_Aspect& aspect = cam.AddComponent<Smart_Camea_Aspect>();
  const Vector2 higher = data["higherAspect"].AsVector2(), lower = data["lowerAspect"].AsVector2();
  if (higher.x == lower.x) throw DataError(data["lowerAspect"].Describe() + ": the two ratios must differ");
  aspect.Higher_Aspect_Ratio = higher.x;
  aspect.Higher_Aspect_FOV = higher.y;
  aspect.Lower_Aspect_Ratio = lower.x;
  aspect.Lower_Aspect_FOV = lower.y;
}
}  // namespace

void ControlScene::Build(Scene& scene) {
  const DataNode file = DataNode::LoadFile(DefaultPath());

  GameObject& input = scene.CreateObject("JoyStick");
  NewJoyStick& stick = input.AddComponent<NewJoyStick>();
  stick.global_radius = file["joystick"]["global_radius"].AsFloat();
  input.AddComponent<SwipeControl>();

  WiperController& wiper = BuildScooper(scene, file["scooper"]);
  wiper.normalSet = ReadSet(file["normalSet"]);
  wiper.lowSet = ReadSet(file["lowSet"]);
  wiper.joyStickRef = &stick;
  // A loose cube that falls off the board drops back above the scooper.
  if (GameObject* cube = scene.Find("Templates/MovingCube"))
    if (movingCube* loose = cube->GetComponent<movingCube>()) loose->scooper = wiper.gameObject().handle();

  BuildCameraRig(scene, file["camera"], wiper.transform());
}

void ControlScene::BindSensitivity(Toggle& toggle, GameObject& normalLabel, GameObject& lowLabel) {
  if (WiperController* wiper = WiperController::instance) {
    wiper->sensitivityToggle = &toggle;
    wiper->lbl_normal = &normalLabel;
    wiper->lbl_low = &lowLabel;
  }
  toggle.onValueChanged.Add([](bool) {
    if (WiperController* wiper = WiperController::instance) wiper->SensitivityButton_Click();
  });
}
