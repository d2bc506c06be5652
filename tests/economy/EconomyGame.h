#pragma once
// The whole game over a recording ad network and recording analytics, for the booster, the
// offline earnings and the continue offer: starts, pauses and restarts in one data folder, with
// the wall clock moved between runs as a player away from the game would see it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/XML_CONSTANTS.h"
#include "monetisation/Custom_Advertisment.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/RecordingAdNetwork.h"
#include "platform/services/RecordingAnalytics.h"
#include "scene/GameScene.h"
#include "session/Game_Manager.h"
#include "support/HeadlessFixture.h"

class EconomyGame : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    InstallServices();
  }
  // Builds the game scene and lets `seconds` of it run.
  void Launch(double seconds = 0.1) {
    GameScene::Build(scene());
    Advance(seconds);
  }
  // The player leaves: the game is paused, then closed; `away` seconds later it starts again.
  // `beforeLoad` runs on the new engine before the scene is built (to damage the save).
  void CloseAndReopen(double away, double seconds = 0.1, const std::function<void()>& beforeLoad = {}) {
    engine->Pause(true);
    Frames(1);
    QuitAndReopen(away, seconds, beforeLoad);
  }
  // The game is closed without a pause first (a desktop window closed), then started again.
  void QuitAndReopen(double away, double seconds = 0.1, const std::function<void()>& beforeLoad = {}) {
    engine->Quit();
    StopEngine();
    Reopen(away, seconds, beforeLoad);
  }
  // The game is killed (nothing saved but what its last frame saved), and started again `away`
  // seconds later.
  void KillAndReopen(double away, double seconds = 0.1) {
    KillEngine();
    Reopen(away, seconds);
  }
  // `away` seconds after the last engine ended, a new one starts the game.
  void Reopen(double away, double seconds, const std::function<void()>& beforeLoad = {}) {
    WallClock::AdvanceSeconds(away);
    StartEngine();
    InstallServices();
    if (beforeLoad) beforeLoad();
    Launch(seconds);
  }
  // Plays the requested rewarded video through to its reward (or without it) and closes it.
  static void FinishVideo(bool rewarded) {
    auto* ads = Custom_Advertisment::instance;
    ASSERT_NE(ads, nullptr);
    if (rewarded) {
      ads->OnRewardVideoComplete();
      ads->OnRewardVideoClosed();
    } else {
      ads->OnRewardVideoInComplete();
    }
  }
  static CONSTATNS& tuning() { return XML_CONSTANTS::instance->VARIABLE; }
  static bool Shown(const GameObject* obj) { return obj && obj->activeInHierarchy(); }
  bool IsShown(const std::string& path) { return Shown(scene().Find(path)); }
  // Switched on itself, whether or not the screen it sits on is shown.
  bool IsOn(const std::string& path) {
    const GameObject* obj = scene().Find(path);
    return obj && obj->activeSelf();
  }
  std::vector<std::string> Services(const std::string& event) const {
    std::vector<std::string> out;
    for (const auto& e : analytics->events)
      if (e.name == event) out.push_back(e.service);
    return out;
  }

  RecordingAdNetwork* sdk = nullptr;
  RecordingAnalytics* analytics = nullptr;

 private:
  void InstallServices() {
    analytics = &RecordAnalytics();
    sdk = &RecordAds();
  }
};
