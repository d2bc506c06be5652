#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace {
// A row of 20 touching cubes asleep on the floor, with a pusher driven into its first cube.
struct Row {
  PhysicsScene s;
  std::vector<GameObject*> cubes;
  explicit Row(int n = 20) {
    s.Floor();
    for (int i = 0; i < n; ++i) {
      cubes.push_back(&s.Cube(std::to_string(i), {static_cast<float>(i), 0.5f, 0}));
      PhysicsScene::Body(*cubes.back()).Sleep();
    }
  }
  bool Moved(int i) const { return std::fabs(cubes[static_cast<size_t>(i)]->transform().position().z) > 0.01f; }
};
}  // namespace

TEST(PhysicsRest, ATouchWakesTheCubesItMovesNotTheWholeHeap) {
  Row row;
  GameObject& pusher = row.s.Cube("pusher", {0, 0.5f, -3}, 5);
  PhysicsScene::Body(pusher).SetVelocity({0, 0, 4});
  row.s.Seconds(1);
  EXPECT_TRUE(row.Moved(0));
  // The far end of the row never felt it: asleep where it was spawned.
  for (int i = 3; i < 20; ++i) {
    EXPECT_FALSE(row.Moved(i)) << i;
    EXPECT_TRUE(PhysicsScene::Body(*row.cubes[static_cast<size_t>(i)]).IsSleeping()) << i;
  }
}

TEST(PhysicsRest, CubesThatCameToRestSleepWhileTheirHeapIsStillPushed) {
  Row row;
  for (GameObject* c : row.cubes) PhysicsScene::Body(*c).WakeUp();
  // A pusher circles at one end of the heap, never letting it sleep as a whole.
  GameObject& pusher = row.s.Cube("pusher", {-1.6f, 0.5f, 0}, 5);
  Rigidbody& p = PhysicsScene::Body(pusher);
  p.SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
  for (int i = 0; i < 120; ++i) {
    const float a = static_cast<float>(i) * 0.2f;
    p.SetVelocity({std::cos(a) * 2, 0, std::sin(a) * 2});
    row.s.Steps(1);
  }
  EXPECT_LE(row.s.world().awakeBodyCount(), 5u);
  EXPECT_TRUE(PhysicsScene::Body(*row.cubes.back()).IsSleeping());
}

TEST(PhysicsRest, NothingSleepingIsLeftHangingWhenItsSupportGoes) {
  struct Case {
    const char* what;
    void (*take)(PhysicsScene&, GameObject&);
  };
  const Case cases[] = {
      {"destroyed", [](PhysicsScene& s, GameObject& support) { s.scene().Destroy(support); }},
      {"collider off",
       [](PhysicsScene&, GameObject& support) { support.GetComponent<BoxCollider>()->SetEnabled(false); }},
      {"teleported",
       [](PhysicsScene&, GameObject& support) {
         support.transform().SetPosition({30, 0.5f, 0});
       }},
      {"pulled away slowly",
       [](PhysicsScene& s, GameObject& support) {
         // A wall holds the top back while its support slides out from under it.
         s.Static("wall", {-1, 1.5f, 0}, {1, 1, 3});
         Rigidbody& rb = PhysicsScene::Body(support);
         for (int i = 0; i < 420; ++i) {
           rb.SetVelocity({-0.3f, 0, 0});
           s.Steps(1);
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsScene s;
    s.Floor();
    GameObject& support = s.Cube("support", {0, 0.5f, 0});
    GameObject& top = s.Cube("top", {0, 1.5f, 0});
    for (GameObject* o : {&support, &top}) PhysicsScene::Body(*o).Sleep();
    ASSERT_TRUE(PhysicsScene::Body(top).IsSleeping());
    c.take(s, support);
    s.Seconds(1);
    EXPECT_LT(top.transform().position().y, 0.6f);
  }
}
