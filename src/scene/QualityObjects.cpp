/*
 * Reads the quality file into the scene: first the floating scenery, then the manager with its
 * mode, its light and its list of profiles. The profiles name scene objects that are looked up
 * while reading, so whatever they list must exist by then. Wrong values throw a DataError that
 * describes the node at fault, so bad data stops the load.
 */
#include "scene/QualityObjects.h"

#include <map>
#include <memory>

#include "platform/core/DataNode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "presentation/Quality_Manager.h"
#include "presentation/SceneryKeepOut.h"
#include "scene/SceneData.h"

namespace {
using scene_data::EnumValue;

float Positive(const DataNode& node) {
  const float v = node.AsFloat();
  // Written as a negated test so that NaN is refused as well as zero and negative numbers.
  if (!(v > 0)) throw DataError(node.Describe() + ": must be more than 0");
  return v;
}

Quality Profile(const DataNode& node, Scene& scene) {
  Quality q;
  q.name = node["name"].AsString();
  q.shadowtype = EnumValue<ShadowType>(node["shadowtype"], Quality::ShadowTypeNames());
  q.antialiasingType = EnumValue<ANTIALIASING_TYPE>(node["antialiasingType"], Quality::AntialiasingNames());
  q.antistropicTexture = EnumValue<ANTISTROPIC_TEXTURE>(node["antistropicTexture"], Quality::AnisotropicNames());
  q.TimeStep = Positive(node["TimeStep"]);
  q.FrameRate = node["FrameRate"].AsInt();
  if (q.FrameRate <= 0) throw DataError(node["FrameRate"].Describe() + ": must be more than 0");
  q.ResolutionFactor = Positive(node["ResolutionFactor"]);
  q.SolverPasses = node["SolverPasses"].AsInt();
  if (q.SolverPasses <= 0) throw DataError(node["SolverPasses"].Describe() + ": must be more than 0");
  const DataNode objects = node["ActivateObject"];
  for (size_t i = 0; i < objects.size(); ++i) {
    GameObject* o = scene.Find(objects[i].AsString());
    if (!o) throw DataError(objects[i].Describe() + ": no scene object '" + objects[i].AsString() + "'");
    // Kept as a handle, not a pointer. An unknown name has already thrown, so the list holds no
    // empty entries.
    q.ActivateObject.push_back(o->handle());
  }
  return q;
}

// Pastel cubes floating in the sky beyond the board, shown by the profiles that list them,
// and kept out from behind the widgets the data names.
void BuildScenery(Scene& scene, const DataNode& data) {
  GameObject& parent = scene.CreateObject(data["name"].AsString());
  if (data.Has("keepOut")) {
    auto& keepOut = parent.AddComponent<SceneryKeepOut>();
    for (size_t i = 0; i < data["keepOut"].size(); ++i) keepOut.zones.push_back(data["keepOut"][i].AsString());
  }
  const std::shared_ptr<Mesh> block = Mesh::CreateBlock();
  std::map<std::string, std::shared_ptr<Material>> looks;  // one material per colour
  const DataNode cubes = data["cubes"];
  for (size_t i = 0; i < cubes.size(); ++i) {
    const DataNode c = cubes[i];
    // A reference into the map, so filling it below also stores the material for later cubes. The
    // key is the colour's text, so two spellings of one colour make two materials.
    std::shared_ptr<Material>& look = looks[c["color"].AsString()];
    if (!look) {
      look = std::make_shared<Material>(Shader::Find("Brimfold/Lit"));
      look->name = "Scenery";
      look->SetColor("_Color", c["color"].AsColor());
    }
    GameObject& cube = scene.CreateObject("Cube" + std::to_string(i), &parent.transform());
    cube.transform().SetLocalPosition(c["position"].AsVector3());
    cube.transform().SetLocalEulerAngles(c["rotation"].AsVector3());
    // One size for all three axes keeps the block a cube.
    cube.transform().SetLocalScale(Vector3::one() * Positive(c["size"]));
    cube.AddComponent<MeshFilter>(block);
    cube.AddComponent<MeshRenderer>(look);
  }
  // Switching off the parent hides all the cubes at once; a profile then needs to name only this
  // object.
  parent.SetActive(false);
}
}  // namespace

std::string QualityObjects::DefaultPath() { return Paths::assetsPath() + "/scene/quality.json"; }

void QualityObjects::Build(Scene& scene) {
  const DataNode data = DataNode::LoadFile(DefaultPath());
  // Must come before Load, because a profile that lists the scenery looks it up by name and throws
  // if it is not there yet.
  BuildScenery(scene, data["scenery"]);
  auto& manager = scene.CreateObject("Quality_Manager").AddComponent<Quality_Manager>();
  Load(DefaultPath(), scene, manager);
}

void QualityObjects::Load(const std::string& path, Scene& scene, Quality_Manager& target) {
  const DataNode data = DataNode::LoadFile(path);
  target._DISABLE_MODE =
      EnumValue<Quality_Manager::DISABLE_MODE>(data["DISABLE_MODE"], Quality_Manager::DisableModeNames());
  const DataNode light = data["dl"];
  GameObject* lightObject = scene.Find(light.AsString());
  // A missing object and an object without a light both end as null and give the same error.
  target.dl = lightObject ? lightObject->GetComponent<Light>() : nullptr;
  if (!target.dl) throw DataError(light.Describe() + ": no light on '" + light.AsString() + "'");
  const DataNode profiles = data["quality"];
  std::vector<Quality> read;
  for (size_t i = 0; i < profiles.size(); ++i) read.push_back(Profile(profiles[i], scene));
  if (read.empty()) throw DataError(profiles.Describe() + ": must list at least one profile");
  // Replaced only once every profile has been read, so an error in one of them leaves the
  // manager's former list whole. The mode and the light have been set by then.
  target.quality = std::move(read);
}
