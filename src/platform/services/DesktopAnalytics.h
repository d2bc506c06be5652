#pragma once
// The analytics service of the desktop game: every event is queued in the settings database in
// the frame's end-of-frame transaction, and, when the build configuration names a collector
// address, uploaded to it in the background.
#include <functional>
#include <memory>
#include <string>

#include "platform/services/AnalyticsService.h"
#include "platform/services/AnalyticsUploader.h"
#include "platform/storage/AnalyticsEventTable.h"

class SettingsDatabase;

class DesktopAnalytics : public AnalyticsService {
 public:
  // `collector` empty: events are only kept.
  DesktopAnalytics(SettingsDatabase& settings, AnalyticsUploader::Options collector);

  void Record(AnalyticsEvent event) override { table.Append(std::move(event)); }
  void Start(const AnalyticsAccount& account) override;
  void Update() override;

  AnalyticsEventTable& queue() { return table; }
  AnalyticsUploader* uploader() { return upload.get(); }

  // Headless runs end after a moment of real time: sends what is queued before they quit,
  // calling `runFrame` to write events and take in answers. Nothing is tried when the last
  // upload failed, and it gives up at the first failure: the rest waits for the next run.
  void DeliverQueued(const std::function<void()>& runFrame);

 private:
  AnalyticsEventTable table;
  std::unique_ptr<AnalyticsUploader> upload;
};
