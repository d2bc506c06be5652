// The game's side of the leaderboard: reading the studio server's answers. Apart from the
// server's own code, which only the studio's program links.
#include <nlohmann/json.hpp>

#include "platform/core/JsonInput.h"
#include "platform/services/LeaderboardJson.h"
#include "platform/services/LeaderboardServer.h"

std::optional<std::vector<LeaderboardEntry>> LeaderboardServer::ParseTop(const std::string& body) {
  const nlohmann::json doc = JsonInput::Parse(body);
  if (!doc.is_object() || !doc.contains("scores") || !doc["scores"].is_array()) return std::nullopt;
  std::vector<LeaderboardEntry> entries;
  for (const nlohmann::json& e : doc["scores"])
    if (e.is_object() && LeaderboardJson::GoodText(e, "player") && LeaderboardJson::GoodText(e, "name") &&
        e.contains("score") && e["score"].is_number_integer())
      entries.push_back({e["player"], e["name"], e["score"].get<int64_t>()});
  return entries;
}

std::optional<std::string> LeaderboardServer::ParseToken(const std::string& body) {
  const nlohmann::json doc = JsonInput::Parse(body);
  const std::string token = doc.is_object() ? LeaderboardJson::Text(doc, "token") : std::string();
  if (token.empty()) return std::nullopt;
  return token;
}
