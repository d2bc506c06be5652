#pragma once
// The studio server's leaderboards: one per identifier, each keeping the best score of every
// player, saved to a JSON file in the served folder after every change. The game posts
//   POST kScoresPath  {"leaderboard": ID, "player": PLAYER, "name": NAME, "score": N}
// and reads the best scores, best first, with
//   POST kTopPath     {"leaderboard": ID}  →  {"leaderboard": ID, "scores": [{"player", "name", "score"}]}
// A body that is not such a document, or whose texts are empty or too long, answers 400 and
// changes nothing; a file that cannot be written answers 500 (the score is still kept).
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/GameServicesService.h"
#include "platform/services/StudioServer.h"

class LeaderboardServer {
 public:
  static constexpr const char* kScoresPath = "/leaderboard/scores";
  static constexpr const char* kTopPath = "/leaderboard/top";
  static constexpr const char* kFileName = "leaderboards.json";
  static constexpr size_t kMaxText = 64;
  static constexpr size_t kTopCount = 50;

  // Reads the saved leaderboards from `filePath` when it holds any.
  explicit LeaderboardServer(std::string filePath);

  // Adds the routes; the leaderboards must outlive the server's serving.
  void AddRoutes(StudioServer& server);
  StudioServer::Reply ReceiveScore(const std::string& body);
  StudioServer::Reply Top(const std::string& body);

  // The entries of a Top answer, or nothing when it is not one.
  static std::optional<std::vector<LeaderboardEntry>> ParseTop(const std::string& body);

 private:
  bool Save() const;
  std::vector<LeaderboardEntry> Best(const std::string& board) const;

  std::string file;
  mutable std::mutex mutex;
  std::map<std::string, std::map<std::string, LeaderboardEntry>> boards;
};
