#pragma once
// The autoplay bot: plays level after level as a player would. It steers with nothing but
// the touches a finger gives (press, drag, release through the input queue), so the scooper,
// the loose cubes and the flow see exactly what a player's finger would make them see.
//
// Each frame, after the frame has run, Tick reads the board and queues the next touch:
//   menu        a tap starts play
//   play        first drives straight up the board through the pile and over the picture;
//               then picks a loose cube and the open hole nearest it, drives the scooper
//               round behind the cube and pushes it along the line to the hole, slanted off
//               a wall when the scooper would not fit behind it; a cube flat on a wall is
//               taken along it by the wall-side wing, which turns it off the wall; a cube
//               that makes no headway (nearer its hole or further off its wall) for a few
//               seconds of pushing, or that the scooper cannot get round to for a while,
//               is left alone for a while, and the scooper backs off first; each time a
//               cube defeats the bot it is next come at round its other side, and from the
//               third time on it is shoved over the nearest edge of the board
//   returns     a cube off the board comes back down on the scooper, wherever the scooper
//               is then: while one falls, the scooper leaves whatever it does and waits on
//               open ground over the open hole nearest it, so the cube lands in the open
//               by the holes and not by the wall it went over; one that comes down on the
//               scooper's top is dropped there by driving on, which slides the blade out
//               from under it, most often straight into the hole below
//   completion  taps through the break window, watches the reward window pay its coins into
//               the wallet, taps its COLLECT and writes the level's line, with the coins the
//               wallet received; the last level of a run is played through the same way
// A level that is not finished within `levelTimeLimit` seconds of play is reported as failed
// and the bot moves on to the next one.
// Where a player's hand would vary (the lane of the opening push), the bot draws from a stream
// of its own, seeded anew for each level from the run's seed, the world and the level, so a
// level plays the same in any run of the same seed whatever came before it.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bot/BotBoard.h"
#include "bot/BotTrace.h"
#include "platform/core/ObjectHandle.h"
#include "platform/math/Vector3.h"

class Level_Creator;
class Scene;

class AutoPlayer {
 public:
  struct LevelReport {
    int level = 0;
    std::string world;
    int holes = 0;
    int holesLeft = 0;
    bool completed = false;
    double seconds = 0;         // simulated seconds from the first touch to the completion
    int64_t touches = 0;        // presses the bot made on this level
    int64_t catchReturns = 0;   // loose cubes put back by the catch volume on this level
    int coins = 0;              // coins the wallet received at the level end
    double wallMs = 0;          // wall-clock milliseconds the level took
    bool nextByButton = false;  // the next level was asked for through a NEXT button
    // One JSON object on one line.
    std::string ToJson() const;
  };

  static constexpr double kDefaultLevelTimeLimit = 600;

  // `levels` levels are played (0: no limit); `seed` varies the bot's hand from run to run.
  explicit AutoPlayer(int levels = 0, double levelTimeLimit = kDefaultLevelTimeLimit, int32_t seed = 1);

  // Called once per frame, after the frame ran.
  void Tick();
  // Lifts the finger if it is down (the bot is being switched off).
  void LiftFinger();
  bool finished() const { return levelLimit > 0 && static_cast<int>(reports.size()) >= levelLimit; }
  const std::vector<LevelReport>& levelReports() const { return reports; }
  int64_t touchCount() const { return totalTouches; }

  std::function<void(const LevelReport&)> onLevel;

 private:
  struct Target {
    ObjectHandle cube;
    Vector3 cubeAt, holeAt;
    bool valid = false;
  };
  struct Ban {
    ObjectHandle cube;
    double until = 0;
  };
  // How the scooper stands to its cube this frame.
  enum class Contact { Approaching, Pushing };

  // Starts the level's clock: `now` becomes 0.
  void StartLevel(double& now);
  // The level's play is over (its last hole filled, or its time ran out): its line is made
  // ready; a failed level is reported and left at once.
  void EndPlay(bool completed, double now);
  // Writes the level's line, with the coins the wallet received since its play ended.
  void ReportLevel();
  static float WalletCoins();
  // Whether the reward has landed in the wallet, or the wait for it is over.
  bool RewardPaid(double now);
  void PlayTick(double now);
  void CompletionTick(double now);
  bool ChooseTarget(const Vector3& scooper, double now);
  bool RefreshTarget();
  // A loose cube gone over the board's edge and on its way back (none: invalid); one that
  // stays out there on the rim is passed over from a few seconds on.
  ObjectHandle CubeOffTheBoard(double now);
  // The way to push the target cube from behind towards its hole; false when the cube is
  // against a wall with no room behind it.
  bool PushFromBehind(const Level_Creator& lc, const Vector3& p, const Vector3& c, const Vector3& u, Vector3& dir,
                      float& lead, Contact& contact) const;
  // The push direction nearest to `u` and the cube's place across the blade for which the
  // scooper stays clear of the walls; false when there is none (a cube flat on a wall).
  static bool PushLine(const Level_Creator& lc, const Vector3& c, const Vector3& u, Vector3& push, float& offset);
  // How far behind the cube at `c` the scooper lines up to push it along `push`.
  static float StandOff(const Level_Creator& lc, const Vector3& c, const Vector3& push, float offset);
  // Whether the scooper centred at `centre` and facing `heading` stands clear of the walls.
  static bool Fits(const Level_Creator& lc, const Vector3& centre, const Vector3& heading);
  // The way to take a cube off the wall it lies against.
  bool SweepOffWall(const Level_Creator& lc, const Vector3& p, const Vector3& c, const Vector3& u, Vector3& dir,
                    float& lead, Contact& contact) const;
  // Pushes the cube at `c` along `push` with the cube `offset` across the blade, first going
  // round it (`loop` times as wide as usual) when the scooper is not behind it.
  static void PushAlong(const Level_Creator& lc, const Vector3& p, const Vector3& c, const Vector3& push, float offset,
                        float loop, Vector3& dir, float& lead, Contact& contact);
  // The way to shove the cube over the board's edge nearest it.
  static void OverTheEdge(const Level_Creator& lc, const Vector3& p, const Vector3& c, Vector3& dir, float& lead,
                          Contact& contact);
  // Whether the target has gone without headway for too long; updates the clocks.
  bool Defeated(const Level_Creator& lc, Contact contact, double now);
  void GiveUpTarget(double now);
  int DefeatsOf(const ObjectHandle& cube) const;
  // Queues the touch that drives the scooper along `dir` (unit, on the floor) with a lead of
  // `lead` world units between the chasing point and the finger's target.
  void Drive(const Vector3& dir, float lead);
  void Press(float x, float y);
  void Move(float x, float y);
  void Release();
  // Closes a window or an ad that covers the screen; true when one was closed.
  static bool DismissWindow(const Scene& scene);
  bool IsBanned(const ObjectHandle& cube, double now) const;

  // The next draw in [0, 1) from the level's stream.
  double Draw();

  int levelLimit;
  double timeLimit;
  int32_t seed;
  uint64_t dice = 0;      // the level's stream
  float plowLane = 0;     // x of the opening push's lane
  std::vector<LevelReport> reports;
  int64_t totalTouches = 0;

  // The finger.
  bool fingerDown = false;
  float fingerX = 0, fingerY = 0;
  double lastTap = -1;
  double clock = 0;  // seconds since the level in play started

  // The level in play.
  bool inLevel = false;
  bool reported = false;  // the level's play is over
  bool hasPending = false;
  LevelReport pending;  // the line of the level whose end is being played through
  float walletAtEnd = 0;
  double rewardWaitFrom = -1;
  double levelStart = 0;
  int64_t levelTouchesAtStart = 0;
  int64_t catchReturnsAtStart = 0;
  double wallStart = 0;
  int levelNumber = 0;
  double nextAskedAt = -1;
  bool nextByButton = false;

  // Steering.
  Target target;
  double targetSince = 0;
  double bestDistanceAt = 0;
  float bestDistance = 0;
  float bestWallGap = 0;
  double pushingFor = 0;  // seconds of pushing since the last headway
  double lastPlayTick = 0;
  int64_t lastCatchReturns = 0;
  int targetDefeats = 0;  // how often the target cube has beaten the bot this level
  double backOffUntil = -1;
  double droppingSince = -1;  // since when a cube on the scooper's top is being dropped
  Vector3 backOffDir;
  Vector3 lastDir{0, 0, 1};
  int lastPainted = 0;
  double lastFillAt = 0;
  bool plowing = false;
  std::vector<Ban> bans;
  BotBoard board;
  std::vector<std::pair<float, const BotBoard::Cube*>> order;  // ChooseTarget's scratch list
  ObjectHandle awaited;  // the cube off the board being waited for, and since when
  double awaitedSince = 0;
  std::vector<ObjectHandle> stranded;
  std::vector<std::pair<ObjectHandle, int>> defeats;

  // What the steering chose this frame and why, for the debug trace.
  const char* doing = "";
  BotTrace trace;
  void TraceTick(double now, const Vector3& scooper);
  // Drives to open ground by the open hole nearest the scooper while a cube is off the board.
  void WaitForReturn(const Level_Creator& lc, const Vector3& p);
};
