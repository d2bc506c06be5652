#pragma once
// The studio server's leaderboards, kept in the studio's store: one per identifier, each with
// the best score of every player. A game's install first registers its player:
//   POST kRegisterPath {"player": PLAYER}  →  {"player": PLAYER, "token": TOKEN}
// (409 when that player is registered already), keeps the token, and posts with it
//   POST kScoresPath  {"leaderboard": ID, "player": PLAYER, "name": NAME, "score": N, "token": TOKEN}
// and reads the best scores, best first, with
//   POST kTopPath     {"leaderboard": ID}  →  {"leaderboard": ID, "scores": [{"player", "name", "score"}]}
// A post is refused with 401 when its token is missing or is not that player's, with 429 when
// the player has posted `postsPerMinute` times in the current minute; a body that is not such a
// document, a player id that is not 1 to 64 letters, digits, '-' or '_', or a name that is not
// 1 to kMaxNameLength characters without control characters or markup answers 400 and changes
// nothing. The store keeps only a hash of each token. 503 while the database is away.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/GameServicesService.h"
#include "platform/services/StudioServer.h"
#include "platform/storage/StudioStore.h"

class LeaderboardServer {
 public:
  static constexpr const char* kRegisterPath = "/leaderboard/register";
  static constexpr const char* kScoresPath = "/leaderboard/scores";
  static constexpr const char* kTopPath = "/leaderboard/top";
  // The leaderboards of servers before they kept them in the store; read once, then renamed.
  static constexpr const char* kFileName = "leaderboards.json";
  static constexpr size_t kMaxText = 64;
  static constexpr size_t kMaxNameLength = 32;
  static constexpr size_t kTopCount = 50;
  static constexpr int64_t kPostsPerMinute = 30;

  // The store must outlive the leaderboards.
  explicit LeaderboardServer(StudioStore& store, int64_t postsPerMinute = kPostsPerMinute);

  // Adds the routes; the leaderboards must outlive the server's serving.
  void AddRoutes(StudioServer& server);
  StudioServer::Reply Register(const std::string& body);
  StudioServer::Reply ReceiveScore(const std::string& body);
  StudioServer::Reply Top(const std::string& body);

  // Moves the scores of an old leaderboards file into the store and renames the file
  // (".imported"); nothing when there is no such file. False when the store refused them.
  bool ImportFile(const std::string& filePath);

  // The entries of a Top answer, or nothing when it is not one.
  static std::optional<std::vector<LeaderboardEntry>> ParseTop(const std::string& body);
  // The token of a Register answer, or nothing.
  static std::optional<std::string> ParseToken(const std::string& body);
  static bool GoodPlayerId(const std::string& id);
  static bool GoodName(const std::string& name);

 private:
  StudioServer::Reply CheckPoster(const std::string& player, const std::string& token);

  StudioStore& store;
  int64_t postsPerMinute;
};
