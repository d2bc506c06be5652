/*
 * Picks one analytics database, reads its event counts and prints them as JSON or as an aligned
 * table. Run settles the source first, then reads, and prints only when the result is ok, so a
 * failed read leaves standard output empty. Both printers add up the total from the rows they
 * print.
 */
#include "studio/AnalyticsReportMode.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/Paths.h"
#include "platform/services/AnalyticsCollector.h"
#include "platform/storage/AnalyticsEventCounts.h"
#include "platform/storage/SqlDatabase.h"

namespace {
void PrintJson(const std::string& path, const AnalyticsEventCounts::Result& counts) {
  nlohmann::json events = nlohmann::json::array();
  int64_t total = 0;
  for (const auto& row : counts.rows) {
    nlohmann::json e = {{"service", row.service}, {"name", row.name}, {"count", row.count}};
    // The key is left out when a row has no queue count, which keeps "no queue here" distinct from
    // 0 waiting.
    if (row.queued) e["queued"] = *row.queued;
    events.push_back(std::move(e));
    total += row.count;
  }
  const nlohmann::json out = {{"database", path}, {"total", total}, {"events", std::move(events)}};
  // By default dump throws on text that is not valid UTF-8; the replace handler prints a
  // substitute character, so one odd event name cannot stop the report.
  std::printf("%s\n", out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

void PrintTable(const std::string& path, const AnalyticsEventCounts::Result& counts) {
  size_t serviceWidth = 7, nameWidth = 5;  // the headings
  for (const auto& row : counts.rows) {
    serviceWidth = std::max(serviceWidth, row.service.size());
    nameWidth = std::max(nameWidth, row.name.size());
  }
  // The first row decides for the whole table whether there is a Queued column; a later row
  // without a value prints 0.
  const bool queue = !counts.rows.empty() && counts.rows.front().queued.has_value();
  // The * width in printf takes an int, not a size_t.
  const int sw = static_cast<int>(serviceWidth), nw = static_cast<int>(nameWidth);
  std::printf("Analytics events in %s\n", path.c_str());
  std::printf("%-*s  %-*s  %8s%s\n", sw, "Service", nw, "Event", "Count", queue ? "    Queued" : "");
  int64_t total = 0;
  for (const auto& row : counts.rows) {
    std::printf("%-*s  %-*s  %8lld", sw, row.service.c_str(), nw, row.name.c_str(), static_cast<long long>(row.count));
    if (queue) std::printf("  %8lld", static_cast<long long>(row.queued.value_or(0)));
    std::printf("\n");
    total += row.count;
  }
  std::printf("%-*s  %-*s  %8lld\n", sw, "Total", nw, "", static_cast<long long>(total));
}
}  // namespace

int AnalyticsReportMode::Run(const std::string& dataDir, const std::string& collectorDir, bool json) {
  namespace fs = std::filesystem;
  const bool server = SqlDatabase::IsServerAddress(collectorDir);
  // A server address is used as it stands. Otherwise an empty collectorDir means settings.db in
  // the game's data folder, and a set one means the collector's file inside that folder, whatever
  // dataDir says.
  const std::string path =
      server ? collectorDir
      : collectorDir.empty()
          ? (fs::path(dataDir.empty() ? Paths::DefaultPersistentDataPath() : dataDir) / "settings.db").string()
          : (fs::path(collectorDir) / AnalyticsCollector::kDatabaseName).string();
  std::string shown = path;
  const AnalyticsEventCounts::Result counts =
      server ? AnalyticsEventCounts::ReadServer(path, shown) : AnalyticsEventCounts::Read(path);
  if (!counts.ok()) {
    std::fprintf(stderr, "brimfold-studio: %s\n", counts.error.c_str());
    return 1;
  }
  if (json) {
    PrintJson(shown, counts);
  } else {
    PrintTable(shown, counts);
  }
  return 0;
}
