/*
 * Runs one lifetime check over ten component types: the first instance added fills the static
 * slot, a second one leaves it alone both when it arrives and when it is destroyed, and destroying
 * the first empties the slot.
 */
#include <gtest/gtest.h>

#include "config/Test_Manager.h"
#include "config/XML_CONSTANTS.h"
#include "flow/ModeManager.h"
#include "level/Level_Creator.h"
#include "level/Stats.h"
#include "platform/core/Log.h"
#include "presentation/AudioManager.h"
#include "presentation/CustomHaptic.h"
#include "presentation/DayNight_Manager.h"
#include "presentation/ThemeManager.h"
#include "session/Game_Manager.h"
#include "support/HeadlessFixture.h"

namespace {
// Every manager of the scene: one live instance in its class-wide slot.
template <class Manager>
class ManagerInstance : public HeadlessFixture {};

using Managers = testing::Types<Game_Manager, ModeManager, Test_Manager, XML_CONSTANTS, Level_Creator, Stats,
                                ThemeManager, DayNight_Manager, AudioManager, CustomHaptic>;
TYPED_TEST_SUITE(ManagerInstance, Managers);

TYPED_TEST(ManagerInstance, TheFirstStaysPublishedUntilItGoes) {
  GameObject& first = this->scene().CreateObject("first");
  TypeParam& manager = first.template AddComponent<TypeParam>();
  EXPECT_EQ(TypeParam::instance, &manager);

  // Clearing here ties the count of 1 below to the second component alone.
  Log::Clear();
  GameObject& second = this->scene().CreateObject("second");
  second.template AddComponent<TypeParam>();
  EXPECT_EQ(TypeParam::instance, &manager);
  EXPECT_EQ(Log::Count("was created; the first one stays in use"), 1u);

  // The latecomer goes while the first still lives, so a teardown that emptied the slot without
  // checking whose it is would fail here.
  this->scene().Destroy(second);
  this->Frames(1);
  EXPECT_EQ(TypeParam::instance, &manager);
  this->scene().Destroy(first);
  this->Frames(1);
  EXPECT_EQ(TypeParam::instance, nullptr);
}
}  // namespace
