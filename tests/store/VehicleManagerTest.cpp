/*
 * Tests of picking one vehicle model out of many. Two tests drive a Vehicle_Manager over five bare
 * objects, one builds models from a list whose files cannot be loaded, and one builds the whole
 * game scene. The current index and the change event are class-wide, so the fixture sets the index
 * and subscribes again for each test, once the engine is running. A selection is judged by the
 * models left active, the index and the number of events.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/DataNode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "presentation/clrWiper.h"
#include "scene/ControlScene.h"
#include "scene/GameScene.h"
#include "store/Vehicle_Manager.h"
#include "support/HeadlessFixture.h"
#include "support/TempDir.h"

namespace {
class VehicleManagerTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    // Written before the manager component exists, because the index is static and does not come
    // with the component.
    Vehicle_Manager::currentVehicleIndex = 0;
    manager = &scene().CreateObject("Scooper").AddComponent<Vehicle_Manager>();
    for (int i = 0; i < 5; ++i) manager->vehicles.push_back(&scene().CreateObject("Model" + std::to_string(i)));
    // Subscribed last, so anything raised while the component was being added stays out of the
    // count.
    changes = Vehicle_Manager::onVehicleChange->Subscribe([this] { ++raised; });
  }
  // Gives the active indices in list order, so a comparison with {3} checks that model 3 is on and
  // that the others are off.
  std::vector<int> Active() const {
    std::vector<int> on;
    for (size_t i = 0; i < manager->vehicles.size(); ++i)
      if (manager->vehicles[i]->activeSelf()) on.push_back(static_cast<int>(i));
    return on;
  }
  Vehicle_Manager* manager = nullptr;
  Vehicle_Manager::OnVehicleChange::Subscription changes;
  int raised = 0;
};
}  // namespace

TEST_F(VehicleManagerTest, SelectingLeavesExactlyThatModelActiveAndRaisesEveryTime) {
  manager->Select_Click(3);
  EXPECT_EQ(Active(), std::vector<int>{3});
  EXPECT_EQ(Vehicle_Manager::currentVehicleIndex, 3);
  manager->Select_Click(3);
  EXPECT_EQ(Active(), std::vector<int>{3});
  // The second click chose the model that was already current and still raised the event.
  EXPECT_EQ(raised, 2);
}

TEST_F(VehicleManagerTest, StepThroughWrapsAndAnIndexPastTheListKeepsTheModel) {
  manager->Select_Click(4);
  // From 4, the last of five, a step with false arrives at 0, so false steps forward and wraps.
  manager->ChangeVehicle(false);
  EXPECT_EQ(Vehicle_Manager::currentVehicleIndex, 0);
  EXPECT_EQ(Active(), std::vector<int>{0});
  // 5 is one past the end and -1 lies before the start. Neither raises the event: the count of 2
  // comes from Select_Click(4) and ChangeVehicle.
  manager->Select_Click(5);
  manager->Select_Click(-1);
  EXPECT_EQ(Vehicle_Manager::currentVehicleIndex, 0);
  EXPECT_EQ(Active(), std::vector<int>{0});
  EXPECT_EQ(raised, 2);
}

TEST_F(HeadlessFixture, AModelFileThatWillNotLoadLogsItsPathAndShowsAPlainStandIn) {
  TempDir dir;
  // This file exists but its JSON breaks off after the first key, while none.gltf does not exist
  // at all, so both kinds of failure are covered.
  std::ofstream(dir.path() / "broken.gltf") << "{\"asset\":";
  const std::string shipped = Paths::assetsPath();
  Paths::SetAssetsPath(dir.str());
  const DataNode list = DataNode::Parse(R"({"vehicles": [
      {"index": 0, "name": "Missing", "model": "models/none.gltf", "leftTrail": ["FF0000", "FFFFFF"], "rightTrail": ["0000FF", "FFFFFF"]},
      {"index": 1, "name": "Broken", "model": "broken.gltf", "leftTrail": ["00FF00", "FFFFFF"], "rightTrail": ["00FF00", "FFFFFF"]}]})",
                                        "test list");
  GameObject& scooper = scene().CreateObject("Scooper");
  const std::vector<GameObject*> models =
      ControlScene::BuildVehicles(scene(), scooper.transform(), list, 4.2f, 1.4f, 0.35f);
  // Restored before the first assertion that could leave the test, since the path is class-wide.
  // The meshes are read later, yet the log names the temporary folder, so the path was settled
  // during the build.
  Paths::SetAssetsPath(shipped);
  ASSERT_EQ(models.size(), 2u);
  // Models are read when first looked at, not while the scene is built.
  for (const char* file : {"models/none.gltf", "broken.gltf"})
    EXPECT_FALSE(Log::Contains((dir.path() / file).string())) << file;
  for (GameObject* model : models) {
    const MeshFilter* filter = model->GetComponent<MeshFilter>();
    ASSERT_TRUE(filter && filter->sharedMesh);
    EXPECT_FALSE(filter->sharedMesh->isLoaded());
    EXPECT_EQ(filter->sharedMesh->vertexCount(), 24);  // the plain block
    // No manager takes part here, and the models come out of BuildVehicles switched off.
    EXPECT_FALSE(model->activeSelf());
  }
  for (const char* file : {"models/none.gltf", "broken.gltf"})
    EXPECT_TRUE(Log::Contains((dir.path() / file).string())) << file;
  // Alpha is forced to 1 so that only the colour is compared, here the 00FF00 that starts the left
  // trail of entry 1.
  EXPECT_EQ(models[1]->GetComponent<clrWiper>()->leftTrailGradient.Evaluate(0).WithAlpha(1), Color::green());
}

TEST_F(HeadlessFixture, TheShippedScooperShowsTheClassicModelAloneAmongItsCharacters) {
  GameScene::Build(scene());
  Frames(1);
  Vehicle_Manager* manager = Vehicle_Manager::instance;
  ASSERT_TRUE(manager);
  ASSERT_GE(manager->vehicles.size(), 48u);
  EXPECT_EQ(Vehicle_Manager::currentVehicleIndex, ControlScene::kDefaultVehicle);
  int shown = 0;
  // activeSelf adds 0 or 1, so the sum is the number of models showing.
  for (GameObject* model : manager->vehicles) shown += model->activeSelf();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(manager->vehicles[ControlScene::kDefaultVehicle]->activeSelf());
  for (const clrWiper* colours : manager->wiperColors) EXPECT_TRUE(colours);
  EXPECT_FALSE(Log::Contains("could not be loaded"));
}
