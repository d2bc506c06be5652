#pragma once
// The desktop's game services. The local player is a profile in the settings database, made
// at the first sign-in (a random id and a name "Player NNNN"); the sign-in succeeds whenever
// the profile can be kept. Scores go to a local leaderboard table in the settings database (the
// best score of each player per leaderboard) and, when `serverAddress` is not empty, to the
// studio server's leaderboard (LeaderboardServer), whose best scores are merged into Scores
// after each post and each Refresh. Before its first post the install registers its player
// with the server and keeps the token it gets in the encrypted settings; every post carries
// it. A server that does not answer changes nothing local.
#include <map>
#include <string>
#include <vector>

#include "platform/services/GameServicesService.h"

class LocalGameServices : public GameServicesService {
 public:
  explicit LocalGameServices(std::string serverAddress);

  void Activate() override {}
  void Authenticate(std::function<void(bool)> done) override;
  bool IsAuthenticated() const override { return signedIn; }
  void ReportScore(const std::string& board, int64_t score, std::function<void(bool)> done) override;
  std::vector<LeaderboardEntry> Scores(const std::string& board) const override;
  void Refresh(const std::string& board) override;
  std::string PlayerName() const override;

  static constexpr size_t kShownScores = 50;

 private:
  void Fetch(const std::string& board);
  // Runs `then(true)` once the install holds the server's token for its player, `then(false)`
  // when it cannot get one.
  void WithToken(std::function<void(bool)> then);

  std::string server;
  bool signedIn = false;
  std::map<std::string, std::vector<LeaderboardEntry>> serverScores;  // by leaderboard
};
