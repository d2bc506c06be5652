#pragma once
// Counts of analytics events per service and event name, read from a game's settings database
// or a collector's analytics database (an SQLite file or a database server). A file is opened read-only: a report never creates,
// changes or locks out the file it reads.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class AnalyticsEventCounts {
 public:
  struct Row {
    std::string service;
    std::string name;
    int64_t count = 0;
    std::optional<int64_t> queued;  // not yet sent; only a game's own queue knows
  };
  struct Result {
    std::vector<Row> rows;  // by service, then name
    std::string error;      // set when the file is missing, damaged or holds no events table
    bool ok() const { return error.empty(); }
  };

  static Result Read(const std::string& path);
  // The same from a studio server's postgresql:// database; `shown` is set to the address
  // without its password.
  static Result ReadServer(const std::string& url, std::string& shown);
};
