/*
 * Checks a static instance pointer that a component fills when it is added to an object and that
 * is empty again once the component is gone. One test follows the pointer through a second
 * component and both destructions; the other stops the whole engine.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/SceneSingleton.h"
#include "support/HeadlessFixture.h"

namespace {
class TestManager : public SceneSingleton<TestManager> {};

class SceneSingletonTest : public HeadlessFixture {};
}  // namespace

TEST_F(SceneSingletonTest, PublishedOnCreationClearedWhenDestroyedAndASecondKeepsTheFirst) {
  EXPECT_EQ(TestManager::instance, nullptr);
  GameObject& first = scene().CreateObject("First");
  auto& manager = first.AddComponent<TestManager>();
  EXPECT_EQ(TestManager::instance, &manager);

  Log::Clear();
  GameObject& second = scene().CreateObject("Second");
  second.AddComponent<TestManager>();
  EXPECT_EQ(TestManager::instance, &manager);
  EXPECT_EQ(Log::Count("TestManager was created; the first one stays in use"), 1u);

  // The second component was never published, so its end must not empty the slot the first still
  // holds.
  scene().Destroy(second);
  Frames(1);
  EXPECT_EQ(TestManager::instance, &manager);
  scene().Destroy(first);
  Frames(1);
  EXPECT_EQ(TestManager::instance, nullptr);
}

TEST_F(SceneSingletonTest, TheSlotGoesWithTheEngine) {
  scene().CreateObject("Manager").AddComponent<TestManager>();
  ASSERT_NE(TestManager::instance, nullptr);
  StopEngine();
  EXPECT_EQ(TestManager::instance, nullptr);
}
