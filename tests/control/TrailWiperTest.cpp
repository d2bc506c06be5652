/*
 * Checks the trails that follow the scooper: how they lag behind their anchors, how a reset clears
 * and pauses them, and how they take the colours of the selected model. The fixture builds a small
 * scooper by hand, with the vehicle manager and the trail component on one object. A reset or a
 * model selection empties the trails and stops them emitting; after a short pause they emit again
 * in the active ramps. The last test runs the same path in the full game scene, starting from the
 * scooper's own Reset.
 */
#include <gtest/gtest.h>

#include <string>

#include "control/TrailWiper.h"
#include "control/WiperController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/TrailRenderer.h"
#include "presentation/clrWiper.h"
#include "scene/GameScene.h"
#include "store/Vehicle_Manager.h"
#include "support/HeadlessFixture.h"

namespace {
// A scooper with three edge trails (more than the usual two) and two models that carry their
// own trail colours, switched by the vehicle manager.
class TrailWiperTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    // Everything is wired before EndLoad, because the anchors are made from the trails list as the
    // load ends; the first test finds them without running a frame.
    scene().BeginLoad();
    GameObject& root = scene().CreateObject("Trails");
    scooper = &scene().CreateObject("Scooper");
    for (int k = 0; k < 2; ++k) {
      GameObject& model = scene().CreateObject("Model" + std::to_string(k), &scooper->transform());
      clrWiper& colours = model.AddComponent<clrWiper>();
      colours.leftTrailGradient = Gradient(kLeft[k], kLeft[k]);
      colours.rightTrailGradient = Gradient(kRight[k], kRight[k]);
      model.SetActive(k == 0);
      models.push_back(&model);
    }
    manager = &scooper->AddComponent<Vehicle_Manager>();
    manager->vehicles = models;
    wiper = &scooper->AddComponent<TrailWiper>();
    wiper->worldParent = &root.transform();
    for (int i = 0; i < 3; ++i) {
      GameObject& trail = scene().CreateObject("Trail" + std::to_string(i), &scooper->transform());
      trail.transform().SetLocalPosition({i - 1.0f, 0, -0.5f});
      wiper->trails.push_back(&trail.AddComponent<TrailRenderer>());
    }
    scene().EndLoad();
  }

  // AllEmitting(false) means that every trail is off, which is stricter than the negation of
  // AllEmitting(true).
  bool AllEmitting(bool on) const {
    for (const TrailRenderer* t : wiper->trails)
      if (t->emitting != on) return false;
    return true;
  }
  // Trail 0 takes the left ramp, every other trail the right one.
  void ExpectColoursOf(int model) const {
    EXPECT_EQ(wiper->trails[0]->colorGradient.Evaluate(0), kLeft[model]);
    for (size_t i = 1; i < wiper->trails.size(); ++i)
      EXPECT_EQ(wiper->trails[i]->colorGradient.Evaluate(0), kRight[model]) << "trail " << i;
  }

  // All four colours differ, so a mix-up of sides or of models shows in the comparison.
  static constexpr Color kLeft[2] = {Color::red(), Color::green()};
  static constexpr Color kRight[2] = {Color::blue(), Color::white()};
  GameObject* scooper = nullptr;
  std::vector<GameObject*> models;
  Vehicle_Manager* manager = nullptr;
  TrailWiper* wiper = nullptr;
};
}  // namespace

TEST_F(TrailWiperTest, TrailsHangBehindAnchorsThatMoveWithTheScooper) {
  ASSERT_EQ(wiper->anchors.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(wiper->trails[i]->transform().parent(), wiper->worldParent);
    EXPECT_EQ(wiper->anchors[i]->parent(), &scooper->transform());
    EXPECT_EQ(wiper->anchors[i]->gameObject().name, wiper->trails[i]->gameObject().name);
    EXPECT_EQ(wiper->anchors[i]->position(), wiper->trails[i]->transform().position());
  }
  Frames(1);
  scooper->transform().SetPosition({6, 0, 0});
  const Vector3 before = wiper->trails[0]->transform().position();
  Frames(1);
  // followSpeed 1 at 60 frames a second closes a 60th of the remaining distance per frame.
  const float gap = wiper->anchors[0]->position().x - before.x;
  // Anchor 0 sits one unit left of the scooper, so it is now at x 5 while its trail is still at
  // -1. The gap of 6 shrinks by about 0.1 in this frame.
  EXPECT_NEAR(wiper->trails[0]->transform().position().x - before.x, gap * Time::deltaTime.value(), 1e-4f);
  EXPECT_NEAR(Time::deltaTime.value(), 1 / 60.0f, 1e-4f);
  Advance(20);  // a still scooper gathers its trails onto the anchors
  for (size_t i = 0; i < 3; ++i)
    EXPECT_LT(Vector3::Distance(wiper->trails[i]->transform().position(), wiper->anchors[i]->position()), 0.01f);
}

TEST_F(TrailWiperTest, AResetDuringThePauseRestartsItAndTheTrailsComeBackRecoloured) {
  Frames(1);  // the start runs a reset
  EXPECT_TRUE(AllEmitting(false));
  Advance(0.3);
  EXPECT_TRUE(AllEmitting(true));
  ExpectColoursOf(0);

  Advance(1);
  // The trail needs points here, or the count of zero after the reset would say nothing about
  // clearing.
  ASSERT_GT(wiper->trails[0]->positionCount(), 0);
  wiper->OnWiperReset();
  EXPECT_TRUE(AllEmitting(false));
  EXPECT_EQ(wiper->trails[0]->positionCount(), 0);  // cleared at once
  Advance(0.2);
  wiper->OnWiperReset();
  Advance(0.2);
  // By now 0.4 s have passed since the first reset but only 0.2 s since the second. The pause
  // lasts longer than 0.2 s and is over by 0.3 s, so a pause still counted from the first reset
  // would have ended already.
  EXPECT_TRUE(AllEmitting(false)) << "the second reset restarts the pause";
  Advance(0.1);
  EXPECT_TRUE(AllEmitting(true));
}

TEST_F(TrailWiperTest, SelectingAModelClearsTheTrailsAndRecoloursThemWithItsRamps) {
  Advance(1);
  ExpectColoursOf(0);
  EXPECT_EQ(manager->wiperColors.size(), 2u);
  EXPECT_EQ(manager->wiperColors[1], models[1]->GetComponent<clrWiper>());

  manager->Select_Click(1);
  // The active ramp changes with the click itself, while the trails are checked for their new
  // colours only once the pause is over.
  EXPECT_EQ(clrWiper::activeLeftGradient->Evaluate(0), kLeft[1]);
  EXPECT_TRUE(AllEmitting(false));
  EXPECT_EQ(wiper->trails[1]->positionCount(), 0);
  Advance(0.3);
  EXPECT_TRUE(AllEmitting(true));
  ExpectColoursOf(1);
}

TEST_F(HeadlessFixture, TheScoopersResetClearsItsTrailsAndBringsThemBackInItsModelsColours) {
  GameScene::Build(scene());
  Advance(2);
  TrailWiper* wiper = scene().FindObjectOfType<TrailWiper>();
  ASSERT_TRUE(wiper && WiperController::instance);
  ASSERT_EQ(wiper->trails.size(), 2u);
  // Moving the scooper away makes the trails draw several points, which gives the reset something
  // to clear.
  WiperController::instance->transform().SetPosition({3, 0.55f, -8});
  Advance(0.5);
  ASSERT_GT(wiper->trails[0]->positionCount(), 1);
  // OnWiperReset is not called here: the scooper's reset has to reach the trails through the
  // scene's own wiring.
  WiperController::instance->Reset();
  for (const TrailRenderer* t : wiper->trails) {
    EXPECT_FALSE(t->emitting);
    EXPECT_EQ(t->positionCount(), 0);
  }
  Advance(0.3);
  // The expected ramps come from whichever model is selected, so the test does not depend on which
  // one that is.
  const clrWiper* shown = Vehicle_Manager::instance->wiperColors[Vehicle_Manager::currentVehicleIndex];
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(wiper->trails[i]->emitting);
    EXPECT_EQ(wiper->trails[i]->colorGradient.Evaluate(0),
              (i == 0 ? shown->leftTrailGradient : shown->rightTrailGradient).Evaluate(0));
  }
}
