#pragma once
// The text fields of the leaderboard's JSON, as the studio server takes them from requests and
// the game from its answers (internal to services/: it names the JSON library).
#include <nlohmann/json.hpp>
#include <string>

class LeaderboardJson {
 public:
  // True when `field` holds a non-empty string of at most LeaderboardServer::kMaxText bytes.
  static bool GoodText(const nlohmann::json& doc, const char* field);
  // The string in `field`, or "" when there is none.
  static std::string Text(const nlohmann::json& doc, const char* field);
};
