#include "app/AutoplaySession.h"

#include <stdexcept>

AutoplaySession::AutoplaySession(EngineLoop& e, int levels, std::ostream* out, const std::string& reportFile,
                                 int32_t seed)
    : engine(e), player(levels, AutoPlayer::kDefaultLevelTimeLimit, seed) {
  if (!reportFile.empty()) {
    report.open(reportFile, std::ios::out | std::ios::trunc);
    if (!report) throw std::runtime_error("cannot write the autoplay report " + reportFile);
  }
  player.onLevel = [this, out](const AutoPlayer::LevelReport& r) {
    const std::string line = r.ToJson();
    if (out) *out << line << '\n' << std::flush;
    if (report.is_open()) report << line << '\n' << std::flush;
  };
  hook = engine.AddHook(FramePhase::Player, [this] { player.Tick(); });
}

// The finger is lifted while the engine still has the hook; the hook captures `this`, so it must
// go before the members do.
AutoplaySession::~AutoplaySession() {
  player.LiftFinger();
  engine.RemoveHook(hook);
}
