#pragma once
// A game-services platform: the local player's sign-in, scores posted to leaderboards named by
// identifier, and the platform's own leaderboard screen.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct LeaderboardEntry {
  std::string player;  // the player's id on the platform
  std::string name;    // as shown
  int64_t score = 0;
  bool operator==(const LeaderboardEntry&) const = default;
};

class GameServicesService {
 public:
  virtual ~GameServicesService() = default;
  virtual void Activate() = 0;
  // Authenticates the local user; `done` runs on the main thread with the outcome.
  virtual void Authenticate(std::function<void(bool)> done) = 0;
  virtual bool IsAuthenticated() const = 0;
  // Reports `score` for the local user on leaderboard `board`; `done` gets the outcome.
  virtual void ReportScore(const std::string& board, int64_t score, std::function<void(bool)> done) = 0;
  // The best scores of `board`, best first, as far as they are known here.
  virtual std::vector<LeaderboardEntry> Scores(const std::string& board) const = 0;
  // Asks for the latest scores of `board` from wherever else they are kept (a server).
  virtual void Refresh(const std::string& /*board*/) {}
  // The name of the local player ("" before a sign-in).
  virtual std::string PlayerName() const = 0;
};
