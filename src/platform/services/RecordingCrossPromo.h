/*
 * Appends one line per request to calls, in call order, for tests to compare or count by prefix.
 */
#pragma once
// A cross-promotion unit for tests: records every request as one line ("ShowMRec 30.1 30.1
// 30.1 30.1 -10").
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/CrossPromoService.h"

class RecordingCrossPromo : public CrossPromoService {
 public:
  // Shared with tests so that they need not spell out the recorded line.
  static constexpr std::string_view kFullScreen = "LoadAndShowFullScreen";
  void Initialize() override { calls.emplace_back("Initialize"); }
  void LoadAndShowFullScreen() override { calls.emplace_back(kFullScreen); }
  void ShowMRec(float x, float y, float w, float h, float rotation) override {
    std::ostringstream line;
    // Default stream formatting writes 30.1 without trailing zeros, as expected lines need.
    line << "ShowMRec " << x << " " << y << " " << w << " " << h << " " << rotation;
    calls.push_back(line.str());
  }
  void HideMRec() override { calls.emplace_back("HideMRec"); }

  size_t Count(const std::string& prefix) const {
    size_t n = 0;
    // Matches at the start of the line only.
    for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
    return n;
  }

  std::vector<std::string> calls;
};
