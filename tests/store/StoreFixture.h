#pragma once
// The whole game over a recording ad network and recording analytics, with one stand-in model
// per store character on the scooper so that a selection shows on the model switcher.
#include <memory>
#include <string>

#include "monetisation/Custom_Advertisment.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/services/RecordingAdNetwork.h"
#include "platform/services/RecordingAnalytics.h"
#include "scene/GameScene.h"
#include "store/Vehicle_Manager.h"
#include "support/HeadlessFixture.h"

class StoreFixture : public HeadlessFixture {
 protected:
  // Entries of the shipped store data the tests lean on.
  static constexpr int kCoins250 = 1;  // COINS 250
  static constexpr int kCoins500 = 2;  // COINS 500
  static constexpr int kVideos3 = 8;   // VIDEOS 3
  static constexpr int kLevel10 = 10;  // DISTANCE, level 10
  static constexpr int kGift = 11;     // RETENTION
  static constexpr int kThemeVideos2 = 2;
  static constexpr int kThemeCoins500 = 3;
  static constexpr int kThemeHighScore10 = 4;

  void SetUp() override {
    HeadlessFixture::SetUp();
    InstallServices();
  }
  void TearDown() override {
    Analytics::Install(nullptr);
    HeadlessFixture::TearDown();
  }
  void InstallServices() {
    recorded = &RecordAnalytics();
    sdk = &RecordAds();
  }
  void Build() {
    GameScene::Build(scene());
    if (Vehicle_Manager* vm = Vehicle_Manager::instance) {
      vm->vehicles.clear();
      for (int i = 0; i < 48; ++i) vm->vehicles.push_back(&scene().CreateObject("Model" + std::to_string(i)));
    }
    Frames(1);
  }
  // A new launch over the same saved data.
  void Restart() {
    Analytics::Install(nullptr);
    StartEngine();
    InstallServices();
    Build();
  }
  // A rewarded video of `type` that the player watched to the end.
  static void CompleteVideo(Custom_Advertisment::REWARD_TYPE type) {
    Custom_Advertisment::instance->rewardType = type;
    Custom_Advertisment::a_onRewardVideoComplete->Invoke();
  }

  RecordingAnalytics* recorded = nullptr;
  RecordingAdNetwork* sdk = nullptr;
};
