/*
 * Answers the leaderboard's POST routes: each handler parses the body, checks its fields, calls
 * the store and turns the outcome into a status with text or JSON. Register hands out a random
 * token and gives the store its hash; ReceiveScore lets CheckPoster compare that hash and count
 * the post before the score is raised. ImportFile takes another way in, feeding an old file's
 * entries to the store without tokens or post counting.
 */
#include "platform/services/LeaderboardServer.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

#include "platform/core/DateTime.h"
#include "platform/services/JsonNesting.h"
#include "platform/services/LeaderboardJson.h"
#include "platform/services/StoreReply.h"

namespace {
using nlohmann::json;

StudioServer::Reply BadRequest(const std::string& why) { return {400, why, "text/plain"}; }

// A request body as JSON; discarded (not an object) when it nests too deeply to parse safely.
json ParseBody(const std::string& body) {
  // With exceptions turned off, malformed text comes back discarded as well, so one is_object test
  // in the callers covers both cases.
  return JsonNesting::Within(body) ? json::parse(body, nullptr, false) : json(json::value_t::discarded);
}
StudioServer::Reply Refused(int status, const std::string& why) { return {status, why, "text/plain"}; }
StudioServer::Reply JsonReply(const json& doc) { return {200, doc.dump(), "application/json"}; }

std::string Hex(const unsigned char* bytes, size_t size) {
  // sodium_bin2hex also writes a closing zero byte, which needs room and is then popped: 32 bytes
  // take a buffer of 65 characters and leave 64.
  std::string hex(size * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, size);
  hex.pop_back();
  return hex;
}

std::string NewToken() {
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  return Hex(bytes, sizeof bytes);
}

// Unkeyed, so the same token gives the same hex text each time; CheckPoster depends on that to
// compare a posted token with the stored hash.
std::string TokenHash(const std::string& token) {
  unsigned char hash[crypto_generichash_BYTES];
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr, 0);
  return Hex(hash, sizeof hash);
}

// The length in characters of valid UTF-8 text, or nothing.
std::optional<size_t> Utf8Length(const std::string& text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++count) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes follow: 0x41 none, 0xC3 one, 0xE2 two, 0xF0 three. The 9
    // marks a byte that cannot start a character, such as a stray 0x85.
    const size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 9;
    // 0xC0 and 0xC1 could only begin overlong forms. The last test refuses a character cut off by
    // the end of the text, before the loop below reads past it: 0xC3 alone gives 0 + 1 >= 1.
    if (extra == 9 || (c >= 0x80 && c < 0xC2) || i + extra >= text.size()) return std::nullopt;
    for (size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return std::nullopt;
    i += extra + 1;
  }
  return count;
}
}  // namespace

// sodium_init returns 1 when the library is already started, so only a negative result is a
// failure. It has to run before tokens are made.
LeaderboardServer::LeaderboardServer(StudioStore& s, int64_t perMinute) : store(s), postsPerMinute(perMinute) {
  if (sodium_init() < 0) throw std::runtime_error("the cryptography library cannot start");
}

void LeaderboardServer::AddRoutes(StudioServer& server) {
  server.Post(kRegisterPath, [this](const StudioServer::Request& req) { return Register(req.body); });
  server.Post(kScoresPath, [this](const StudioServer::Request& req) { return ReceiveScore(req.body); });
  server.Post(kTopPath, [this](const StudioServer::Request& req) { return Top(req.body); });
}

bool LeaderboardServer::GoodPlayerId(const std::string& id) {
  // The cast matters: isalnum is undefined for a negative char, which bytes from 0x80 up are where
  // char is signed.
  return !id.empty() && id.size() <= kMaxText && std::all_of(id.begin(), id.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
}

bool LeaderboardServer::GoodName(const std::string& name) {
  const auto length = Utf8Length(name);
  // Characters are counted, not bytes, so 32 two-byte letters pass here. The zero test stands
  // before front() and back(), which are undefined on an empty string.
  if (!length || *length == 0 || *length > kMaxNameLength || name.front() == ' ' || name.back() == ' ') return false;
  // Testing byte by byte is enough, since the bytes of a multi-byte character are all 0x80 or
  // above and match none of these.
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F || std::string_view("<>&\"\\`").find(c) != std::string_view::npos;
  });
}

StudioServer::Reply LeaderboardServer::Register(const std::string& body) {
  const json doc = ParseBody(body);
  const std::string player = doc.is_object() ? LeaderboardJson::Text(doc, "player") : std::string();
  if (!GoodPlayerId(player)) return BadRequest("a player id is 1 to 64 letters, digits, '-' or '_'");
  const std::string token = NewToken();
  // The store gets the hash and the player gets the plain token in this answer alone; it cannot be
  // read back later.
  const auto added = store.Register(player, TokenHash(token));
  if (added.status != StudioStore::Status::Ok) return StoreFailureReply(added.status);
  if (!added.raised) return Refused(409, "that player is registered already");
  return JsonReply({{"player", player}, {"token", token}});
}

// Nothing to say (status 0) when `token` is the player's and the player may post now.
StudioServer::Reply LeaderboardServer::CheckPoster(const std::string& player, const std::string& token) {
  const auto kept = store.TokenHash(player);
  if (kept.status != StudioStore::Status::Ok) return StoreFailureReply(kept.status);
  const std::string hash = TokenHash(token);
  // An unregistered player and a wrong token get the same 401. Sizes are compared first because
  // sodium_memcmp takes one length for both sides; its time does not depend on where they differ.
  if (token.empty() || !kept.value || kept.value->size() != hash.size() ||
      sodium_memcmp(kept.value->data(), hash.data(), hash.size()) != 0)
    return Refused(401, "this post does not carry that player's token");
  // Counted only after the token matched, so posts with a wrong token do not use up the player's
  // allowance. The division drops the seconds: 1000 / 60 * 60 is 960, the start of that minute.
  const auto posts = store.CountPost(player, WallClock::UnixSeconds() / 60 * 60);
  if (posts.status != StudioStore::Status::Ok) return StoreFailureReply(posts.status);
  // A count equal to the limit still passes: with 30 a minute, 30 is accepted and 31 refused.
  if (posts.count > postsPerMinute) return Refused(429, "too many scores from this player; try again in a minute");
  return {0, "", ""};
}

StudioServer::Reply LeaderboardServer::ReceiveScore(const std::string& body) {
  const json doc = ParseBody(body);
  if (!doc.is_object() || !LeaderboardJson::GoodText(doc, "leaderboard") || !LeaderboardJson::GoodText(doc, "player") ||
      !LeaderboardJson::GoodText(doc, "name"))
    return BadRequest("a score needs leaderboard, player and name texts of 1 to 64 characters");
  // 5.0 is parsed as a floating-point number and is refused here, although its value is whole.
  if (!doc.contains("score") || !doc["score"].is_number_integer())
    return BadRequest("the score must be a whole number");
  // These conversions throw on another type, so the checks above must come first.
  const StudioStore::Score score{doc["player"], doc["name"], doc["score"].get<int64_t>()};
  if (!GoodPlayerId(score.player)) return BadRequest("a player id is 1 to 64 letters, digits, '-' or '_'");
  if (!GoodName(score.name)) return BadRequest("a name is 1 to 32 characters, without control characters or <>&\"\\`");
  // Last of the checks because it counts the post: a malformed body costs the player nothing.
  if (auto refusal = CheckPoster(score.player, LeaderboardJson::Text(doc, "token")); refusal.status != 0)
    return refusal;
  const auto raised = store.RaiseScore(doc["leaderboard"], score);
  if (raised.status != StudioStore::Status::Ok) return StoreFailureReply(raised.status);
  // A score the store did not raise is still answered with 200, with "stored" false.
  return JsonReply({{"stored", raised.raised}});
}

StudioServer::Reply LeaderboardServer::Top(const std::string& body) {
  const json doc = ParseBody(body);
  if (!doc.is_object() || !LeaderboardJson::GoodText(doc, "leaderboard")) return BadRequest("name the leaderboard");
  const std::string board = doc["leaderboard"];
  const auto top = store.Top(board, kTopCount);
  if (top.status != StudioStore::Status::Ok) return StoreFailureReply(top.status);
  // Made an array explicitly: a default json is null, and ParseTop would not accept that for an
  // empty leaderboard.
  json scores = json::array();
  for (const auto& e : top.scores) scores.push_back({{"player", e.player}, {"name", e.name}, {"score", e.score}});
  return JsonReply({{"leaderboard", board}, {"scores", scores}});
}

bool LeaderboardServer::ImportFile(const std::string& filePath) {
  std::ifstream in(filePath);
  if (!in) return true;
  // A damaged file parses to a discarded value, yields no scores and is still renamed below.
  const json saved = json::parse(in, nullptr, false);
  // Closed before the rename, which Windows can refuse while the file is open.
  in.close();
  if (saved.is_object()) {
    for (const auto& [board, players] : saved.items()) {
      if (!players.is_array()) continue;
      // Entries of the wrong shape are skipped. A store failure returns before the rename, so the
      // file keeps its name and a later call can import it from the start.
      for (const json& p : players)
        if (p.is_object() && LeaderboardJson::GoodText(p, "player") && LeaderboardJson::GoodText(p, "name") &&
            p.contains("score") && p["score"].is_number_integer() &&
            store.RaiseScore(board, {p["player"], p["name"], p["score"].get<int64_t>()}).status !=
                StudioStore::Status::Ok)
          return false;
    }
  }
  // Another server starting on the same folder may have moved it already.
  std::error_code error;
  std::filesystem::rename(filePath, filePath + ".imported", error);
  return !error || !std::filesystem::exists(filePath, error);
}
