/*
 * Forwards each request to the service held in ServiceState and supplies an answer when there is
 * none: false for callbacks, an empty list or an empty name. Which leaderboard is shown is kept
 * beside the service, not in it, so it can be opened and closed with none installed.
 */
#include "platform/services/GameServices.h"

#include "platform/services/ServiceState.h"

namespace {
// Looked up on each call, so a newly installed service is used from the next call on.
GameServicesService* CurrentGameServices() { return ServiceState::Get().gameServices.get(); }
}  // namespace

void GameServices::Activate() {
  if (auto* s = CurrentGameServices()) s->Activate();
}

void GameServices::Authenticate(std::function<void(bool)> done) {
  // Calling an empty std::function throws, so a callback that does nothing takes its place.
  if (!done) done = [](bool) {};
  if (auto* s = CurrentGameServices())
    s->Authenticate(std::move(done));
  else
    done(false);
}

bool GameServices::IsAuthenticated() {
  const auto* s = CurrentGameServices();
  return s && s->IsAuthenticated();
}

void GameServices::ReportScore(const std::string& board, int64_t score, std::function<void(bool)> done) {
  if (!done) done = [](bool) {};
  // Without a service the callback runs with false before this method returns.
  if (auto* s = CurrentGameServices())
    s->ReportScore(board, score, std::move(done));
  else
    done(false);
}

std::vector<LeaderboardEntry> GameServices::Scores(const std::string& board) {
  const auto* s = CurrentGameServices();
  return s ? s->Scores(board) : std::vector<LeaderboardEntry>{};
}

std::string GameServices::PlayerName() {
  const auto* s = CurrentGameServices();
  return s ? s->PlayerName() : std::string();
}

void GameServices::ShowLeaderboardUI(const std::string& board) {
  // Recorded even without a service. Showing another board replaces this one, and only
  // CloseLeaderboardUI clears it.
  ServiceState::Get().shownLeaderboard = board;
  if (auto* s = CurrentGameServices()) s->Refresh(board);
}
void GameServices::CloseLeaderboardUI() { ServiceState::Get().shownLeaderboard.reset(); }
std::optional<std::string> GameServices::shownLeaderboard() { return ServiceState::Get().shownLeaderboard; }

std::unique_ptr<GameServicesService> GameServices::Install(std::unique_ptr<GameServicesService> service) {
  // The swap leaves the previous service in the parameter, and the caller then owns it.
  std::swap(ServiceState::Get().gameServices, service);
  return service;
}

GameServicesService* GameServices::service() { return CurrentGameServices(); }
