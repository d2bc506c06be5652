#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "store/Vehicle_Manager.h"
#include "support/HeadlessFixture.h"

namespace {
class VehicleManagerTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    Vehicle_Manager::currentVehicleIndex = 0;
    manager = &scene().CreateObject("Scooper").AddComponent<Vehicle_Manager>();
    for (int i = 0; i < 5; ++i) manager->vehicles.push_back(&scene().CreateObject("Model" + std::to_string(i)));
    changes = Vehicle_Manager::onVehicleChange.Subscribe([this] { ++raised; });
  }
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
  EXPECT_EQ(raised, 2);
}

TEST_F(VehicleManagerTest, StepThroughWrapsAndAnIndexPastTheListKeepsTheModel) {
  manager->Select_Click(4);
  manager->ChangeVehicle(false);
  EXPECT_EQ(Vehicle_Manager::currentVehicleIndex, 0);
  EXPECT_EQ(Active(), std::vector<int>{0});
  manager->Select_Click(5);
  manager->Select_Click(-1);
  EXPECT_EQ(Vehicle_Manager::currentVehicleIndex, 0);
  EXPECT_EQ(Active(), std::vector<int>{0});
  EXPECT_EQ(raised, 2);
}
