#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "platform/core/Scene.h"

namespace {
// A tower of cubes knocked over by a heavy pusher: where each cube ends hangs on the order in
// which the contacts are found and solved, so any state carried over from earlier steps shows.
std::vector<Vector3> KnockOverTower(PhysicsScene& s, Vector3 at) {
  std::vector<GameObject*> cubes;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 3; ++x)
      cubes.push_back(&s.Cube("t" + std::to_string(y * 3 + x),
                              at + Vector3{static_cast<float>(x) * 1.01f, 0.5f + static_cast<float>(y), 0}));
  GameObject& pusher = s.Cube("pusher", at + Vector3{1, 0.5f, -3}, 6);
  s.Steps(20);
  PhysicsScene::Body(pusher).SetVelocity({0.3f, 0, 6});
  s.Seconds(2);
  std::vector<Vector3> out;
  for (GameObject* c : cubes) out.push_back(c->transform().position() - at);
  return out;
}

// Another board's worth of play: cubes strewn about, some put to sleep, then all destroyed.
void PlayAndClear(PhysicsScene& s, int cubes) {
  std::vector<GameObject*> made;
  for (int i = 0; i < cubes; ++i)
    made.push_back(&s.Cube("old" + std::to_string(i), {static_cast<float>(i % 7) * 1.3f - 4, 0.5f + (i / 7), 5}));
  GameObject& pusher = s.Cube("oldPusher", {-6, 0.5f, 5}, 4);
  PhysicsScene::Body(pusher).SetVelocity({7, 0, 0.5f});
  s.Seconds(1.5f);
  for (GameObject* o : made) s.scene().Destroy(*o);
  s.scene().Destroy(pusher);
  s.Steps(1);
}
}  // namespace

TEST(PhysicsAfresh, ABoardStartedAfreshPlaysTheSameWhateverCameBefore) {
  PhysicsScene fresh;
  fresh.Floor();
  fresh.world().StartAfresh();
  const std::vector<Vector3> expected = KnockOverTower(fresh, {});

  for (int before : {5, 23, 40}) {
    SCOPED_TRACE(before);
    PhysicsScene used;
    // Objects made before the floor and gone since leave the survivors in another order.
    PlayAndClear(used, before);
    used.Floor();
    PlayAndClear(used, before / 2 + 3);
    used.world().StartAfresh();
    const std::vector<Vector3> got = KnockOverTower(used, {});
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "cube " << i;
  }
}
