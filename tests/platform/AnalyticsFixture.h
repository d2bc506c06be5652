#pragma once
// A headless engine with the desktop analytics service installed on its settings database, as
// the game runs it, and helpers to look into the queue.
#include <chrono>
#include <string>

#include "platform/services/Analytics.h"
#include "platform/services/DesktopAnalytics.h"
#include "platform/services/HttpClient.h"
#include "platform/storage/AnalyticsEventCounts.h"
#include "platform/storage/SettingsDatabase.h"
#include "support/HeadlessFixture.h"

class AnalyticsFixture : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    Install();
  }
  void TearDown() override {
    Analytics::Install(nullptr);
    HeadlessFixture::TearDown();
  }
  // The game starts again on the same data folder.
  void Restart() {
    Analytics::Install(nullptr);
    StartEngine();
    Install();
  }
  void Install() {
    auto service = std::make_unique<DesktopAnalytics>(*engine->settings(), collector);
    desktop = service.get();
    Analytics::Install(std::move(service));
    engine->AddHook(FramePhase::EndOfFrame, [] { Analytics::Update(); });
  }
  // Frames until the upload in flight has its answer and the marks are written.
  void Deliver() {
    Frames(2);
    ASSERT_TRUE(HttpClient::WaitIdle(std::chrono::seconds(20)));
    Frames(2);
  }
  std::string databasePath() const { return engine->settings()->path(); }
  // Events of the game's own database, per event name (all services).
  int64_t Stored(const std::string& name, bool queuedOnly = false) const {
    int64_t n = 0;
    for (const auto& row : AnalyticsEventCounts::Read(databasePath()).rows)
      if (row.name == name) n += queuedOnly ? row.queued.value_or(0) : row.count;
    return n;
  }

  AnalyticsUploader::Options collector;  // empty address: no uploads
  DesktopAnalytics* desktop = nullptr;
};
