/*
 * Answers every request at once, inside the call, from fields that a test sets and inspects.
 */
#pragma once
// Game services that sign in as told and keep the scores reported to them (tests).
#include <map>
#include <utility>

#include "platform/services/GameServicesService.h"

class RecordingGameServices : public GameServicesService {
 public:
  void Activate() override { ++activations; }
  void Authenticate(std::function<void(bool)> done) override {
    ++signIns;
    // A failed attempt also ends an earlier sign-in.
    signedIn = signInSucceeds;
    done(signedIn);
  }
  bool IsAuthenticated() const override { return signedIn; }
  void ReportScore(const std::string& board, int64_t score, std::function<void(bool)> done) override {
    // Scores are kept in order, duplicates included, whether or not anyone is signed in, and
    // Scores never returns them.
    reported.emplace_back(board, score);
    done(true);
  }
  std::vector<LeaderboardEntry> Scores(const std::string& /*board*/) const override { return {}; }
  std::string PlayerName() const override { return signedIn ? "Tester" : ""; }

  bool signInSucceeds = true;
  bool signedIn = false;
  int activations = 0;
  int signIns = 0;
  std::vector<std::pair<std::string, int64_t>> reported;
};
