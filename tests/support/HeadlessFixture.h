#pragma once
// Test fixture: a headless engine on the virtual clock in a temporary data folder, with the
// test build configuration loaded, its store keys handed to the engine and the random
// generator seeded, plus scripted input. Each engine brings fresh class-wide state.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "platform/runtime/Engine.h"
#include "support/TempDir.h"

class RecordingAdNetwork;
class RecordingAnalytics;

class HeadlessFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts (or restarts, keeping the data folder) the engine, keyed with `storeKeys` unless
  // the options bring keys of their own.
  void StartEngine(EngineOptions options = {});
  void StopEngine();
  // Ends the engine as a killed process ends: the data folder keeps what the last end-of-frame
  // save wrote, and nothing of the quit (no pause, no quit handlers, no final flush) reaches it.
  // Start the next engine with StartEngine.
  void KillEngine();
  // Removes everything from the data folder (no engine may be running): a first start again.
  void EmptyDataFolder();
  // The test build configuration, with valid store keys.
  static std::string TestConfigText();

  Scene& scene() { return engine->scene(); }
  int64_t Advance(double seconds) { return engine->AdvanceSeconds(seconds); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step();
  }
  // Pointer in screen pixels (origin bottom left); each call queues for the next frame.
  void Press(float x, float y);
  void Drag(float x, float y);
  void Release(float x, float y);
  // Installs an analytics service that keeps every event in memory, until the running engine
  // ends.
  static RecordingAnalytics& RecordAnalytics();
  // Installs an ad network that records every call and shows what a test says is ready,
  // until the running engine ends.
  static RecordingAdNetwork& RecordAds();
  // Clicks the button or toggle at `path` as the QA driver does; empty string on success,
  // else why not (missing, hidden, not interactable).
  std::string Click(const std::string& path);
  // The "no video" message box is up with its one OK button; presses OK.
  static void DismissNoVideoMessage();

  TempDir dataDir;
  std::array<std::string, 5> storeKeys{};  // the test configuration's
  std::unique_ptr<Engine> engine;
};
