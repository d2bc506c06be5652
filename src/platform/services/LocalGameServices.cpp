/*
 * Keeps the player's profile, best scores and server token in the settings, and exchanges scores
 * with the studio server when an address is set. ReportScore needs a sign-in first; it updates the
 * local table, obtains a token through WithToken, posts, and after a successful post calls Fetch,
 * which puts the board's entries in serverScores. Scores merges that cache with the local table on
 * each call, so new server entries show only when it is called again.
 */
#include "platform/services/LocalGameServices.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/core/JsonInput.h"
#include "platform/core/Log.h"
#include "platform/services/HttpClient.h"
#include "platform/services/LeaderboardServer.h"
#include "platform/storage/SettingKey.h"

namespace {
using nlohmann::json;

const SettingKey<std::string> kProfile{"gameServicesPlayer", SettingStore::Plain, ""};
// Maps leaderboard to player id to best score, as in {"daily": {"0f3a": 120}}. Entries under an
// earlier id stay when the install is given a new one.
const SettingKey<std::string> kScores{"gameServicesScores", SettingStore::Plain, ""};
// The studio server's token for this install's player: a secret, so kept encrypted.
const SettingKey<std::string> kToken{"gameServicesToken", SettingStore::Encrypted, ""};

// Empty, damaged or non-object settings all read as an empty object, so callers can look up and
// add fields without checking.
json ReadJson(const SettingKey<std::string>& key) {
  json value = JsonInput::Parse(key.Get());
  return value.is_object() ? value : json::object();
}

// Sixteen hex digits, which meet the server's rule for player ids.
std::string NewPlayerId() {
  std::random_device device;
  std::uniform_int_distribution<uint32_t> digit(0, 15);
  std::string id;
  for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[digit(device)];
  return id;
}

json Profile() { return ReadJson(kProfile); }

std::string ProfileField(const char* field) {
  const json p = Profile();
  return p.contains(field) && p[field].is_string() ? p[field].get<std::string>() : std::string();
}

// Keeps one entry per player. On equal scores the entry already there stays, so a server entry
// keeps its name against a local one.
void KeepBest(std::vector<LeaderboardEntry>& into, const LeaderboardEntry& entry) {
  const auto same = std::find_if(into.begin(), into.end(), [&](const auto& e) { return e.player == entry.player; });
  if (same == into.end())
    into.push_back(entry);
  else if (entry.score > same->score)
    *same = entry;
}
}  // namespace

LocalGameServices::LocalGameServices(std::string serverAddress) : server(std::move(serverAddress)) {}

void LocalGameServices::Authenticate(std::function<void(bool)> done) {
  if (ProfileField("id").empty()) {
    const std::string id = NewPlayerId();
    kProfile.Set(json{{"id", id}, {"name", "Player " + id.substr(0, 4)}}.dump());
  }
  // Read back from the settings rather than assumed, so a profile that could not be kept gives a
  // failed sign-in.
  signedIn = !ProfileField("id").empty();
  done(signedIn);
}

std::string LocalGameServices::PlayerName() const { return signedIn ? ProfileField("name") : std::string(); }

void LocalGameServices::ReportScore(const std::string& board, int64_t score, std::function<void(bool)> done) {
  if (!signedIn || board.empty()) {
    done(false);
    return;
  }
  const std::string id = ProfileField("id"), name = ProfileField("name");
  json table = ReadJson(kScores);
  // Indexing creates a missing board or player as null, which is not an integer, so the first
  // score is taken as it is: null becomes 50, and a later 40 leaves 50.
  json& best = table[board][id];
  if (!best.is_number_integer() || best.get<int64_t>() < score) best = score;
  kScores.Set(table.dump());
  // Without a server, done reports the local save; with one, it reports whether the server
  // accepted the post.
  if (server.empty()) {
    done(true);
    return;
  }
  // The callbacks use this object, so it must still exist when they run.
  WithToken([this, board, id, name, score, done = std::move(done)](bool registered) {
    if (!registered) return done(false);
    const json post = {{"leaderboard", board}, {"player", id}, {"name", name}, {"score", score}, {"token", kToken.Get()}};
    HttpClient::Post(server + LeaderboardServer::kScoresPath, post.dump(), "application/json",
                     [this, board, done](const HttpClient::Response& r) {
                       if (!r.ok) Log::Warning("Leaderboard score not sent: " + r.error);
                       if (r.ok) Fetch(board);
                       done(r.ok);
                     },
                     {});
  });
}

void LocalGameServices::WithToken(std::function<void(bool)> then) {
  // With a token in hand, `then` runs inside this call, not after a request.
  if (!kToken.Get().empty()) return then(true);
  const json ask = {{"player", ProfileField("id")}};
  HttpClient::Post(server + LeaderboardServer::kRegisterPath, ask.dump(), "application/json",
                   [then = std::move(then)](const HttpClient::Response& r) {
                     const auto token = r.ok ? LeaderboardServer::ParseToken(r.body) : std::nullopt;
                     if (token) kToken.Set(*token);
                     if (r.status == 409) {
                       // The server knows this player under a token this install no longer
                       // has: the install goes on as a new player of the same name.
                       Log::Warning("Leaderboard player is registered elsewhere; a new player is made");
                       kProfile.Set(json{{"id", NewPlayerId()}, {"name", ProfileField("name")}}.dump());
                     } else if (!token) {
                       Log::Warning("Leaderboard registration failed: " + r.error);
                     }
                     // After a 409 this is false although a new profile was just saved: the
                     // waiting post still carries the old id. With no token stored, the next
                     // report registers the new one.
                     then(token.has_value());
                   },
                   {});
}

void LocalGameServices::Refresh(const std::string& board) {
  if (!server.empty() && !board.empty()) Fetch(board);
}

void LocalGameServices::Fetch(const std::string& board) {
  HttpClient::Post(server + LeaderboardServer::kTopPath, json{{"leaderboard", board}}.dump(), "application/json",
                   [this, board](const HttpClient::Response& r) {
                     // A failed or unreadable answer leaves the board's earlier entries in place;
                     // a good one replaces them whole.
                     if (!r.ok) return;
                     const auto entries = LeaderboardServer::ParseTop(r.body);
                     if (entries) serverScores[board] = *entries;
                   },
                   {});
}

std::vector<LeaderboardEntry> LocalGameServices::Scores(const std::string& board) const {
  std::vector<LeaderboardEntry> all;
  if (const auto it = serverScores.find(board); it != serverScores.end()) all = it->second;
  const json table = ReadJson(kScores);
  if (table.contains(board) && table[board].is_object()) {
    // The local table holds ids without names, so this player gets the profile's name and others
    // the first 8 characters of their id.
    const std::string me = ProfileField("id"), myName = ProfileField("name");
    for (const auto& [player, score] : table[board].items())
      if (score.is_number_integer())
        KeepBest(all, {player, player == me ? myName : player.substr(0, 8), score.get<int64_t>()});
  }
  // Sorted before the cut, so the lowest scores fall off. Equal scores keep their order, with
  // server entries ahead of ones known only locally.
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
  if (all.size() > kShownScores) all.resize(kShownScores);
  return all;
}
