/*
 * Keeps one table of best scores per board in memory and mirrors it to a JSON file. ReceiveScore
 * checks a posted body, updates the player's entry and calls Save before it answers; Top sends the
 * sorted start of a board that Best selects. Both handlers take the mutex around their use of the
 * shared boards, and Best and Save rely on it being held already. ParseTop is the client's side:
 * it turns the text that Top produces back into entries.
 */
#include "platform/services/LeaderboardServer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {
using nlohmann::json;

// The length is counted in bytes, so accented letters use up the limit sooner. The contains check
// must come first because reading a missing key of a const json is undefined.
bool GoodText(const json& doc, const char* field) {
  return doc.contains(field) && doc[field].is_string() && !doc[field].get<std::string>().empty() &&
         doc[field].get<std::string>().size() <= LeaderboardServer::kMaxText;
}

json EntryJson(const LeaderboardEntry& e) { return {{"player", e.player}, {"name", e.name}, {"score", e.score}}; }

StudioServer::Reply BadRequest(const std::string& why) { return {400, why, "text/plain"}; }
}  // namespace

LeaderboardServer::LeaderboardServer(std::string filePath) : file(std::move(filePath)) {
  std::ifstream in(file);
  // A parse failure gives a discarded value instead of an exception, so a missing or damaged file
  // starts with empty boards. Single bad entries are skipped below.
  const json saved = in ? json::parse(in, nullptr, false) : json();
  if (!saved.is_object()) return;
  for (const auto& [board, players] : saved.items()) {
    if (!players.is_array()) continue;
    for (const json& p : players)
      if (p.is_object() && GoodText(p, "player") && GoodText(p, "name") && p.contains("score") &&
          p["score"].is_number_integer())
        boards[board][p["player"]] = {p["player"], p["name"], p["score"].get<int64_t>()};
  }
}

void LeaderboardServer::AddRoutes(StudioServer& server) {
  server.Post(kScoresPath, [this](const StudioServer::Request& req) { return ReceiveScore(req.body); });
  server.Post(kTopPath, [this](const StudioServer::Request& req) { return Top(req.body); });
}

StudioServer::Reply LeaderboardServer::ReceiveScore(const std::string& body) {
  const json doc = json::parse(body, nullptr, false);
  if (!doc.is_object() || !GoodText(doc, "leaderboard") || !GoodText(doc, "player") || !GoodText(doc, "name"))
    return BadRequest("a score needs leaderboard, player and name texts of 1 to 64 characters");
  if (!doc.contains("score") || !doc["score"].is_number_integer())
    return BadRequest("the score must be a whole number");
  const LeaderboardEntry entry{doc["player"], doc["name"], doc["score"].get<int64_t>()};
  std::lock_guard lock(mutex);
  // The lookup creates an empty entry for a new player. An empty player text marks it as new,
  // since GoodText refuses empty ids, so even a first score of -5 is stored.
  LeaderboardEntry& kept = boards[doc["leaderboard"]][entry.player];
  const bool better = kept.player.empty() || entry.score > kept.score;
  if (better) kept = entry;
  // The name follows the latest post even when the score does not: with 120 kept, a post of 90
  // answers stored false but still renames the player.
  kept.name = entry.name;
  if (!Save()) return {500, "the leaderboard file cannot be written", "text/plain"};
  return {200, json{{"stored", better}}.dump(), "application/json"};
}

StudioServer::Reply LeaderboardServer::Top(const std::string& body) {
  const json doc = json::parse(body, nullptr, false);
  if (!doc.is_object() || !GoodText(doc, "leaderboard")) return BadRequest("name the leaderboard");
  const std::string board = doc["leaderboard"];
  json scores = json::array();
  {
    // The lock covers only the copying; the answer is built into text after it is released.
    std::lock_guard lock(mutex);
    for (const LeaderboardEntry& e : Best(board)) scores.push_back(EntryJson(e));
  }
  return {200, json{{"leaderboard", board}, {"scores", scores}}.dump(), "application/json"};
}

// The caller must hold the mutex. Equal scores stay in the map's order, by player id.
std::vector<LeaderboardEntry> LeaderboardServer::Best(const std::string& board) const {
  std::vector<LeaderboardEntry> all;
  if (const auto it = boards.find(board); it != boards.end())
    for (const auto& [player, e] : it->second) all.push_back(e);
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
  if (all.size() > kTopCount) all.resize(kTopCount);
  return all;
}

bool LeaderboardServer::Save() const {
  json saved = json::object();
  for (const auto& [board, players] : boards) {
    json list = json::array();
    for (const auto& [player, e] : players) list.push_back(EntryJson(e));
    saved[board] = list;
  }
  // Written beside the file and moved over it, so a crash never leaves half a file.
  const std::string temporary = file + ".part";
  {
    // The inner block closes the stream, and so flushes it, before the rename.
    std::ofstream out(temporary, std::ios::trunc);
    if (!(out << saved.dump(1))) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, file, error);
  return !error;
}

// An empty scores array is a valid answer and gives an empty list, not nullopt. Unusable entries
// are dropped one by one.
std::optional<std::vector<LeaderboardEntry>> LeaderboardServer::ParseTop(const std::string& body) {
  const json doc = json::parse(body, nullptr, false);
  if (!doc.is_object() || !doc.contains("scores") || !doc["scores"].is_array()) return std::nullopt;
  std::vector<LeaderboardEntry> entries;
  for (const json& e : doc["scores"])
    if (e.is_object() && GoodText(e, "player") && GoodText(e, "name") && e.contains("score") &&
        e["score"].is_number_integer())
      entries.push_back({e["player"], e["name"], e["score"].get<int64_t>()});
  return entries;
}
