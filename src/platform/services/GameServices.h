#pragma once
// The game-services platform as the game asks for it, and the state of its leaderboard screen,
// which the game's window draws. Desktop runs sign in a local player profile kept in the
// settings database (LocalGameServices); tests install a recording service.
#include <memory>
#include <optional>
#include <string>

#include "platform/services/GameServicesService.h"

class GameServices {
 public:
  static void Activate();
  // A sign-in; `done` (optional) runs on the main thread with the outcome. With no service
  // installed the sign-in fails.
  static void Authenticate(std::function<void(bool)> done);
  static bool IsAuthenticated();
  static void ReportScore(const std::string& board, int64_t score, std::function<void(bool)> done);
  static std::vector<LeaderboardEntry> Scores(const std::string& board);
  static std::string PlayerName();

  // The platform's leaderboard screen: which leaderboard it shows, if it is open.
  static void ShowLeaderboardUI(const std::string& board);
  static void CloseLeaderboardUI();
  static std::optional<std::string> shownLeaderboard();

  // Installs the service (null: signed out, nothing posted). Returns the previous one.
  static std::unique_ptr<GameServicesService> Install(std::unique_ptr<GameServicesService> service);
  static GameServicesService* service();
};
