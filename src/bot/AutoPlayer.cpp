#include "bot/AutoPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "control/GameData.h"
#include "control/NewJoyStick.h"
#include "control/WiperController.h"
#include "economy/Inventory_Manager.h"
#include "flow/FillProgress.h"
#include "flow/PlayerController.h"
#include "level/Cell.h"
#include "level/Level_Creator.h"
#include "level/movingCube.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "ui/Kel_Events.h"

namespace {
// Between the scooper's centre and a cube's centre when the blade rests against the cube.
constexpr float kBehind = 1.5f;
// Where the scooper lines up behind a cube before it pushes: far enough back that, moving
// across to the line, its blade and wings pass behind the cube instead of sweeping it sideways
// (towards a wall, and often over the edge).
constexpr float kStandOff = 3.0f;
constexpr float kStandOffStep = 0.5f;
// A cube's way to its hole weighs this much more than the scooper's way to the cube.
constexpr float kHoleWeight = 1.5f;
// How far to the side of a cube the scooper goes round it when it starts in front of it: its
// wing clears the cube with a little room, and the way round stays short.
constexpr float kSideStep = 2.9f;
// A way point this close is reached.
constexpr float kArrive = 0.7f;
// The scooper's centre this far from a wall has its wing just clear of it.
constexpr float kWallLane = 2.15f;
// Lateral slack of a push: half the blade, less a cube.
constexpr float kPushSlack = 1.3f;
// The longest lead: the scooper's push saturates there.
constexpr float kMaxLead = 1.5f;
constexpr float kPushLead = 1.1f;
// A cube this far from its hole, in line in front of the blade, is pushed with this lead: fast
// while far off, steadier over the last stretch.
constexpr float kFarPush = 6.0f;
constexpr float kFarLead = 1.5f;
constexpr float kMinLead = 0.4f;
// A cube that gets no closer to its hole than this over kStuckSeconds of pushing is given up
// for a while; so is one the scooper has not got round to in kApproachSeconds.
constexpr float kHeadway = 0.3f;
constexpr double kStuckSeconds = 3.0;
constexpr double kApproachSeconds = 10.0;
// The longest frame the pushing clock counts, so a hitch does not count as pushing.
constexpr double kMaxTickSeconds = 0.1;
// A cube that has beaten the bot an odd number of times is gone round this much wider; every
// third time it is shoved over the board's edge instead.
constexpr float kWideLoop = 1.8f;
constexpr int kEdgeEvery = 3;
constexpr float kWallHeadway = 0.15f;
// A cube given up on is left this long: long enough to try another, short enough that the
// scooper is back before the pile has scattered.
constexpr double kBanSeconds = 4.0;
constexpr double kBackOffSeconds = 0.7;
// A target is chosen again after this long, so the plan follows the pile.
constexpr double kReplanSeconds = 6.0;
constexpr double kTapInterval = 0.15;
// The reward window pays its coins about 3.2 s after it opens; a level end without one is led
// on from after this long.
constexpr double kRewardWait = 8.0;
// A tap on the menu that has not started play by then: something covers the screen.
constexpr double kDismissAfter = 1.5;
// The finger is lifted and put down again in the middle before it reaches the screen's edge.
constexpr float kEdgeMargin = 40;
constexpr float kFallenBelow = -1.0f;
// A cube whose centre is this far past the board's edge is falling off it.
constexpr float kPastEdge = 0.3f;
constexpr float kBelowFloor = 0.3f;
constexpr float kDropSpeed = -0.5f;
// A cube past the edge that has not come back after this long is caught out there.
constexpr double kReturnSeconds = 3.0;
// While a cube falls, the scooper waits for it this far in from the walls, so the cube comes
// back down on open ground.
constexpr float kLandingMargin = 2.0f;
// A cube this far above the scooper's base and this near its centre rests on its top.
constexpr float kOnTopAbove = 1.2f;
constexpr float kOnTopWithin = 2.5f;
// Dropping it is given up after this long: what looked like a cube on the scooper was one on
// top of the pile in front of it, which the scooper cannot drive out from under.
constexpr double kDropSeconds = 2.0;
// Against a wall: the scooper runs along it with its wall-side wing in line with the cube
// (centre this far in from the cube), and once the wing's end touches the cube it turns away
// from the wall for a moment.
constexpr float kLaneWidth = 0.35f;
constexpr float kWallRunUp = 3.5f;
constexpr float kWallContact = 0.3f;
constexpr float kLaneLead = 0.6f;
// The scooper's footprint around its centre, along its heading and to each side, and the
// room it keeps from a wall; the cube's centre is this far ahead of it when the blade
// touches it.
constexpr float kFootprintBack = -0.2f;
constexpr float kFootprintFront = 1.3f;
constexpr float kFootprintHalfWidth = 2.1f;
constexpr float kFootprintMargin = 0.1f;
constexpr float kContact = 0.7f;
// A push may slant away from the way to the hole by up to this many steps of this angle.
constexpr int kMaxSlantSteps = 9;
constexpr float kSlantStep = 0.1745f;
// The opening push runs this far past the picture's far edge, for at most this long.
constexpr float kPlowOvershoot = -0.5f;
constexpr double kPlowSeconds = 12.0;
// The opening push runs up a lane up to this far to either side of the middle.
constexpr float kPlowLane = 1.0f;

double WallMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

constexpr auto Flat = &BotBoard::Flat;

Vector3 Unit(Vector3 v) {
  const Vector3 f = Flat(v);
  const float m = f.magnitude();
  return m > 1e-5f ? f * (1.0f / m) : Vector3{};
}

Vector3 ScooperPosition(const WiperController& wiper) {
  return wiper.rb ? wiper.rb->position() : wiper.transform().position();
}

// How far the cube's centre is from the nearest wall.
float WallGap(const Level_Creator& lc, const Vector3& c) {
  const float hw = lc.board.levelWidth * lc.board.cubeScale * 0.5f;
  const float hd = lc.board.levelHeight * lc.board.cubeScale * 0.5f;
  return std::min(std::min(hw - c.x, c.x + hw), std::min(hd - c.z, c.z + hd));
}

// The far edge of the picture: the open hole furthest up the board.
float PictureTop(const BotBoard& board) {
  float top = -1e9f;
  for (const Vector3& h : board.holes()) top = std::max(top, h.z);
  return top;
}

bool PastTheEdge(const BotBoard& board, const Vector3& c, float by) {
  return std::fabs(c.x) > board.halfWidth() + by || std::fabs(c.z) > board.halfDepth() + by;
}

// Whether a loose cube rests on the scooper's top: it came back while the scooper stood still.
bool CubeOnTop(const BotBoard& board, const Vector3& scooper) {
  for (const BotBoard::Cube& cube : board.cubes()) {
    const Vector3& c = cube.at;
    if (c.y < kFallenBelow) continue;
    if (c.y > scooper.y + kOnTopAbove && Vector3::Distance(Flat(c), Flat(scooper)) < kOnTopWithin) return true;
  }
  return false;
}

// Keeps a point on the board at least `margin` in from the walls.
Vector3 InsideBy(const Level_Creator& lc, Vector3 p, float margin) {
  const float hw = std::max(0.5f, lc.board.levelWidth * lc.board.cubeScale * 0.5f - margin);
  const float hd = std::max(0.5f, lc.board.levelHeight * lc.board.cubeScale * 0.5f - margin);
  return {std::clamp(p.x, -hw, hw), p.y, std::clamp(p.z, -hd, hd)};
}

// Keeps a way point on the board, clear of the walls.
Vector3 OnBoard(const Level_Creator& lc, Vector3 p) { return InsideBy(lc, p, kWallLane); }

// The first shown button named `name` anywhere in the scene (the reward window's COLLECT,
// an ad's or a window's close button).
GameObject* ShownButton(const Scene& scene, std::string_view name) {
  for (GameObject* root : scene.RootObjects())
    for (Button* b : root->GetComponentsInChildren<Button>())
      if (b && b->gameObject().name == name && UiLayout::IsShown(b->gameObject())) return &b->gameObject();
  return nullptr;
}

// The NEXT button of the level-end panel, when the panel is up and has one.
GameObject* NextButton(const PlayerController& flow) {
  if (!flow.kel_NextLevel) return nullptr;
  GameObject& panel = flow.kel_NextLevel->gameObject();
  if (!panel.activeInHierarchy()) return nullptr;
  for (Button* b : panel.GetComponentsInChildren<Button>())
    if (b && UiLayout::IsShown(b->gameObject())) return &b->gameObject();
  return nullptr;
}
}  // namespace

std::string AutoPlayer::LevelReport::ToJson() const {
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "{\"level\":%d,\"world\":\"%s\",\"holes\":%d,\"completed\":%s,\"holesLeft\":%d,\"seconds\":%.2f,"
                "\"touches\":%lld,\"catchReturns\":%lld,\"coins\":%d,\"wallMs\":%.1f}",
                level, world.c_str(), holes, completed ? "true" : "false", holesLeft, seconds,
                static_cast<long long>(touches), static_cast<long long>(catchReturns), coins, wallMs);
  return buf;
}

AutoPlayer::AutoPlayer(int levels, double levelTimeLimit, int32_t runSeed)
    : levelLimit(levels), timeLimit(levelTimeLimit), seed(runSeed) {}

double AutoPlayer::Draw() {
  // splitmix64
  uint64_t z = (dice += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

// --- the finger ---------------------------------------------------------------------------

void AutoPlayer::Press(float x, float y) {
  Input::QueuePointer(Input::Phase::Down, x, y);
  fingerDown = true;
  fingerX = x;
  fingerY = y;
  ++totalTouches;
}

void AutoPlayer::Move(float x, float y) {
  Input::QueuePointer(Input::Phase::Move, x, y);
  fingerX = x;
  fingerY = y;
}

void AutoPlayer::Release() {
  Input::QueuePointer(Input::Phase::Up, fingerX, fingerY);
  fingerDown = false;
}

void AutoPlayer::LiftFinger() {
  if (fingerDown) Release();
}

// --- the level's life -------------------------------------------------------------------------

void AutoPlayer::Tick() {
  PlayerController* flow = PlayerController::instance;
  FillProgress* fill = FillProgress::instance;
  Level_Creator* lc = Level_Creator::instance;
  if (!flow || !fill || !lc || finished()) {
    LiftFinger();
    return;
  }
  // The bot's own clock, from 0 at the start of each level: read off the game's clock, the same
  // elapsed time would round differently the later in the run a level starts, and a decision
  // on a threshold could flip with what was played before.
  clock += Time::unscaledDeltaTime;
  double now = clock;
  if (inLevel && !reported && (fill->isLevelFinished || fill->PaintedCounter >= lc->board.requireCounter)) {
    EndPlay(true, now);
  }
  if (fill->isLevelFinished || (inLevel && reported)) {
    CompletionTick(now);
    return;
  }
  if (flow->isReseting) {
    LiftFinger();
    return;
  }
  if (!GameData::isStarted) {
    // The menu: a tap on the free middle of the screen starts play.
    if (fingerDown) {
      Release();
    } else if (inLevel && now - levelStart > timeLimit) {
      EndPlay(false, now);
    } else if (inLevel && now - levelStart > kDismissAfter && now - lastTap > kTapInterval &&
               DismissWindow(flow->scene())) {
      lastTap = now;
    } else if (flow->isReadyToStart && now - lastTap > kTapInterval) {
      Press(Screen::width * 0.5f, Screen::height * 0.5f);
      lastTap = now;
      StartLevel(now);
    }
    return;
  }
  if (!inLevel) StartLevel(now);
  if (now - levelStart > timeLimit) {
    EndPlay(false, now);
    return;
  }
  PlayTick(now);
}

void AutoPlayer::StartLevel(double& now) {
  if (inLevel) return;
  const Level_Creator* lc = Level_Creator::instance;
  // The clock starts again with the level; the tap that started it was just now.
  lastTap -= now;
  clock = now = 0;
  inLevel = true;
  reported = false;
  levelStart = now;
  wallStart = WallMs();
  levelTouchesAtStart = totalTouches - (fingerDown ? 1 : 0);
  catchReturnsAtStart = movingCube::catchReturns;
  levelNumber = lc ? lc->worldCurrentLevel : 0;
  const int world = lc ? static_cast<int>(lc->worldtype) : 0;
  dice = (static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 32) ^ (static_cast<uint64_t>(world) << 24) ^
         static_cast<uint64_t>(static_cast<uint32_t>(levelNumber));
  plowLane = static_cast<float>(Draw() * 2 - 1) * kPlowLane;
  nextAskedAt = -1;
  nextByButton = false;
  target = {};
  bans.clear();
  board.Clear();
  stranded.clear();
  awaited = {};
  lastPainted = 0;
  lastFillAt = now;
  lastPlayTick = now;
  lastCatchReturns = movingCube::catchReturns;
  defeats.clear();
  targetDefeats = 0;
  backOffUntil = -1;
  droppingSince = -1;
  lastDir = {0, 0, 1};
  plowing = true;
  trace.Restart();
}

void AutoPlayer::EndPlay(bool completed, double now) {
  const Level_Creator* lc = Level_Creator::instance;
  const FillProgress* fill = FillProgress::instance;
  LevelReport& r = pending;
  r = {};
  r.level = levelNumber;
  r.world = lc ? LevelCatalogue::WorldName(lc->worldtype) : std::string("NORMAL");
  r.holes = lc ? lc->board.requireCounter : 0;
  r.holesLeft = std::max(0, r.holes - (fill ? fill->PaintedCounter : 0));
  r.completed = completed;
  r.seconds = now - levelStart;
  r.touches = totalTouches - levelTouchesAtStart;
  r.catchReturns = movingCube::catchReturns - catchReturnsAtStart;
  walletAtEnd = WalletCoins();
  rewardWaitFrom = -1;
  reported = true;
  hasPending = true;
  LiftFinger();
  if (!completed) {
    // A level the bot could not finish: on to the next one, as the level skip does once its
    // video has played (the level is counted and saved, no reward); on the menu, where the
    // skip does nothing, the next board is asked for directly.
    PlayerController* flow = PlayerController::instance;
    if (flow && GameData::isStarted) {
      flow->LevelFinished(true);
    } else {
      if (Level_Creator* builder = Level_Creator::instance) builder->IncrementLevel(1);
      if (flow) flow->NextLevel_Click();
    }
    inLevel = false;
    ReportLevel();
  }
}

void AutoPlayer::ReportLevel() {
  if (!hasPending) return;
  hasPending = false;
  LevelReport r = pending;
  r.coins = static_cast<int>(std::lround(WalletCoins() - walletAtEnd));
  r.nextByButton = nextByButton;
  r.wallMs = WallMs() - wallStart;
  reports.push_back(r);
  Log::Info("Autoplay " + r.ToJson());
  if (onLevel) onLevel(reports.back());
}

float AutoPlayer::WalletCoins() { return Inventory_Manager::coinCount; }

bool AutoPlayer::RewardPaid(double now) {
  if (rewardWaitFrom < 0) rewardWaitFrom = now;
  return WalletCoins() > walletAtEnd || now - rewardWaitFrom > kRewardWait;
}

void AutoPlayer::CompletionTick(double now) {
  FillProgress* fill = FillProgress::instance;
  PlayerController* flow = PlayerController::instance;
  if (fingerDown) {
    Release();
    return;
  }
  if (fill->isBreakMode) {
    if (fill->isBreakTapReady && now - lastTap > kTapInterval) {
      Press(Screen::width * 0.5f, Screen::height * 0.5f);
      lastTap = now;
    }
    return;
  }
  if (!fill->isBreakFinished) return;
  if (flow->isReseting) {
    // The next board is on its way: the level is over for the bot.
    inLevel = false;
    ReportLevel();
    return;
  }
  // The reward window counts the coins up and pays them into the wallet; the bot watches
  // them land before it leads on, as a player would.
  if (hasPending && !RewardPaid(now)) return;
  if (nextAskedAt >= 0 && now - nextAskedAt < 1.0) return;
  const bool firstAsk = nextAskedAt < 0;
  nextAskedAt = now;
  // The reward window's COLLECT, or a NEXT button of a level-end panel, as a player taps it.
  GameObject* next = ShownButton(flow->scene(), "Collect");
  if (!next) next = NextButton(*flow);
  if (next && UiEventSystem::Click(*next).empty()) {
    nextByButton = true;
    ReportLevel();
    return;
  }
  if (DismissWindow(flow->scene())) return;
  // Nothing on screen leads on (no level-end window is wired): the next-level button's own call.
  if (!firstAsk) {
    flow->NextLevel_Click();
    ReportLevel();
  }
}

// --- steering ---------------------------------------------------------------------------------

bool AutoPlayer::DismissWindow(const Scene& scene) {
  GameObject* close = ShownButton(scene, "Close");
  return close && UiEventSystem::Click(*close).empty();
}

bool AutoPlayer::IsBanned(const ObjectHandle& cube, double now) const {
  for (const Ban& b : bans)
    if (b.cube == cube && b.until > now) return true;
  return false;
}

bool AutoPlayer::ChooseTarget(const Vector3& scooper, double now) {
  const Level_Creator* lc = Level_Creator::instance;
  if (board.holes().empty()) return false;
  std::erase_if(bans, [now](const Ban& b) { return b.until <= now; });
  // Nearest cubes first: once a cube's way round to its back alone costs more than the best
  // choice so far, no cube further off can be better.
  order.clear();
  for (const BotBoard::Cube& cube : board.cubes())
    if (cube.at.y >= kFallenBelow) order.push_back({Vector3::Distance(Flat(scooper), Flat(cube.at)), &cube});
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (int pass = 0; pass < 2; ++pass) {
    float best = 1e9f;
    Target pick;
    for (const auto& [near, cube] : order) {
      if (near - kStandOff >= best) break;
      if (pass == 0 && IsBanned(cube->object, now)) continue;
      const Vector3 c = cube->at;
      Vector3 h;
      float toHole = 0;
      board.NearestHole(c, h, toHole);
      const Vector3 behind = c - Unit(h - c) * kBehind;
      const float cost = Vector3::Distance(Flat(scooper), Flat(behind)) + kHoleWeight * toHole;
      if (cost < best) {
        best = cost;
        pick = {cube->object, c, h, true};
      }
    }
    if (pick.valid) {
      const bool sameAttempt = target.valid && target.cube == pick.cube;
      target = pick;
      targetSince = now;
      targetDefeats = DefeatsOf(pick.cube);
      if (!sameAttempt) {
        // A fresh attempt: the clocks start again (a replan onto the same cube keeps them).
        bestDistanceAt = now;
        pushingFor = 0;
        bestDistance = Vector3::Distance(Flat(pick.cubeAt), Flat(pick.holeAt));
        bestWallGap = WallGap(*lc, pick.cubeAt);
      }
      return true;
    }
    bans.clear();  // every cube was given up on: try them all again
  }
  return false;
}

bool AutoPlayer::RefreshTarget() {
  const BotBoard::Cube* cube = board.Find(target.cube);
  if (!cube || cube->at.y < kFallenBelow) return false;
  target.cubeAt = cube->at;
  float toHole = 0;
  return board.NearestHole(target.cubeAt, target.holeAt, toHole);
}

ObjectHandle AutoPlayer::CubeOffTheBoard(double now) {
  for (const BotBoard::Cube& cube : board.cubes()) {
    const Vector3& c = cube.at;
    const bool out = c.y < kFallenBelow || PastTheEdge(board, c, kPastEdge);
    if (!out) {
      std::erase(stranded, cube.object);
      continue;
    }
    if (std::find(stranded.begin(), stranded.end(), cube.object) != stranded.end()) continue;
    // Past the edge and dropping: a cube that rests out there (on another) is not coming back.
    const bool dropping = c.y < kFallenBelow || c.y < kBelowFloor || cube.fallSpeed > -kDropSpeed;
    if (!dropping) continue;
    if (!(awaited == cube.object)) {
      awaited = cube.object;
      awaitedSince = now;
    } else if (now - awaitedSince > kReturnSeconds) {
      // Caught out there (on the rim, or under the board short of the catch volume): it is
      // not coming back by itself.
      stranded.push_back(cube.object);
      continue;
    }
    return cube.object;
  }
  awaited = {};
  return {};
}

void AutoPlayer::PlayTick(double now) {
  const Level_Creator* lc = Level_Creator::instance;
  const FillProgress* fill = FillProgress::instance;
  WiperController* wiper = WiperController::instance;
  if (!wiper || !NewJoyStick::isJoyStickEnabled) return;
  const Vector3 p = ScooperPosition(*wiper);
  board.Refresh(*lc);

  if (fill->PaintedCounter != lastPainted) {
    lastPainted = fill->PaintedCounter;
    lastFillAt = now;
  }
  TraceTick(now, p);
  if (now < backOffUntil) {
    doing = "backing-off";
    Drive(backOffDir, kMaxLead);
    return;
  }
  if (plowing) {
    // The opening push: straight up the board through the pile, over the whole picture, as a
    // player's first swipe would; driving round the pile first scatters it onto the walls.
    if (now - levelStart < kPlowSeconds && p.z < PictureTop(board) + kPlowOvershoot) {
      doing = "plowing";
      Drive(Unit({(plowLane - p.x) * 0.5f, 0, 1}), kMaxLead);
      return;
    }
    plowing = false;
  }
  if (CubeOffTheBoard(now).valid()) {
    // It comes back above the scooper: be on open ground near the holes when it does.
    doing = "awaiting-return";
    WaitForReturn(*lc, p);
    return;
  }
  if (!CubeOnTop(board, p)) {
    droppingSince = -1;
  } else if (droppingSince < 0 || now - droppingSince < kDropSeconds) {
    // Driving on slides the blade out from under it, and it drops where it came down: on
    // the hole the scooper waited over.
    doing = "dropping";
    if (droppingSince < 0) droppingSince = now;
    const float heading = wiper->currentRotationAngle * Mathf::Deg2Rad;
    Drive({std::sin(heading), 0, std::cos(heading)}, kMaxLead);
    return;
  }
  if (movingCube::catchReturns != lastCatchReturns) {
    // A cube came back in above the scooper: whatever beat the bot before is a new start.
    lastCatchReturns = movingCube::catchReturns;
    defeats.clear();
    targetDefeats = 0;
  }
  // A target is planned again now and then while it gives headway; one that has stalled is
  // kept until it is given up, so two stalled cubes cannot take turns for ever.
  const bool replan = now - targetSince > kReplanSeconds && now - bestDistanceAt < kReplanSeconds;
  if (!target.valid || replan || !RefreshTarget()) {
    if (!ChooseTarget(p, now)) {
      LiftFinger();
      return;
    }
  }
  const Vector3 c = target.cubeAt;
  const Vector3 u = Unit(target.holeAt - c);

  Vector3 dir;
  float lead = kMaxLead;
  Contact contact = Contact::Approaching;
  if (targetDefeats % kEdgeEvery == kEdgeEvery - 1 || PastTheEdge(board, c, 0)) {
    doing = "over-the-edge";
    OverTheEdge(*lc, p, c, dir, lead, contact);
  } else if (PushFromBehind(*lc, p, c, u, dir, lead, contact)) {
    doing = "from-behind";
  } else {
    doing = "off-the-wall";
    SweepOffWall(*lc, p, c, u, dir, lead, contact);
  }
  if (Defeated(*lc, contact, now)) {
    GiveUpTarget(now);
    return;
  }
  if (contact == Contact::Pushing && Vector3::Distance(Flat(c), Flat(target.holeAt)) > kFarPush)
    lead = std::max(lead, kFarLead);
  if (dir.sqrMagnitude() < 1e-6f) dir = lastDir;
  lastDir = dir;
  Drive(dir, lead);
}

void AutoPlayer::WaitForReturn(const Level_Creator& lc, const Vector3& p) {
  Vector3 hole;
  float distance = 0;
  if (!board.NearestHole(p, hole, distance)) return;
  const Vector3 spot = InsideBy(lc, hole, kWallLane + kLandingMargin);
  const float away = Vector3::Distance(Flat(p), Flat(spot));
  if (away < kArrive) {
    LiftFinger();
    return;
  }
  Drive(Unit(spot - p), std::clamp(away, kMinLead, kMaxLead));
}

void AutoPlayer::TraceTick(double now, const Vector3& scooper) {
  if (!trace.Due(now - levelStart)) return;
  char buf[256] = "no target";
  if (target.valid)
    std::snprintf(buf, sizeof buf, "cube=(%.1f,%.1f) hole=(%.1f,%.1f) defeats=%d stuck=%.1fs best=%.1f",
                  target.cubeAt.x, target.cubeAt.z, target.holeAt.x, target.holeAt.z, targetDefeats, pushingFor,
                  bestDistance);
  if (const BotBoard::Cube* out = awaited.valid() ? board.Find(awaited) : nullptr) {
    const size_t used = std::strlen(buf);
    std::snprintf(buf + used, sizeof buf - used, " awaited=(%.1f,%.1f,%.1f) for %.1fs", out->at.x, out->at.y, out->at.z,
                  now - awaitedSince);
  }
  trace.Write(*Level_Creator::instance, now - levelStart, doing, scooper, buf);
}

bool AutoPlayer::Defeated(const Level_Creator& lc, Contact contact, double now) {
  const double dt = std::clamp(now - lastPlayTick, 0.0, kMaxTickSeconds);
  lastPlayTick = now;
  const float toHole = Vector3::Distance(Flat(target.cubeAt), Flat(target.holeAt));
  const float wallGap = WallGap(lc, target.cubeAt);
  if (toHole < bestDistance - kHeadway || wallGap > bestWallGap + kWallHeadway) {
    // Closer to the hole, or further off the wall it was stuck on.
    bestDistance = std::min(bestDistance, toHole);
    bestWallGap = std::max(bestWallGap, wallGap);
    bestDistanceAt = now;
    pushingFor = 0;
    return false;
  }
  // Only pushing without headway counts as stuck; driving round to the cube has its own,
  // longer allowance.
  if (contact == Contact::Pushing) pushingFor += dt;
  return pushingFor > kStuckSeconds || now - bestDistanceAt > kApproachSeconds;
}

void AutoPlayer::GiveUpTarget(double now) {
  // Leave this cube for a while and come at the pile from elsewhere; the next attempt at it
  // comes from another way.
  auto it = std::find_if(defeats.begin(), defeats.end(), [this](const auto& d) { return d.first == target.cube; });
  if (it == defeats.end()) it = defeats.insert(defeats.end(), {target.cube, 0});
  ++it->second;
  bans.push_back({target.cube, now + kBanSeconds});
  target.valid = false;
  backOffDir = lastDir * -1.0f;
  backOffUntil = now + kBackOffSeconds;
  Drive(backOffDir, kMaxLead);
}

int AutoPlayer::DefeatsOf(const ObjectHandle& cube) const {
  for (const auto& [c, n] : defeats)
    if (c == cube) return n;
  return 0;
}

bool AutoPlayer::PushFromBehind(const Level_Creator& lc, const Vector3& p, const Vector3& c, const Vector3& u,
                                Vector3& dir, float& lead, Contact& contact) const {
  Vector3 push;
  float offset = 0;
  if (!PushLine(lc, c, u, push, offset)) return false;
  const float loop = targetDefeats % 2 == 1 ? kWideLoop : 1.0f;
  PushAlong(lc, p, c, push, offset, loop, dir, lead, contact);
  return true;
}

void AutoPlayer::OverTheEdge(const Level_Creator& lc, const Vector3& p, const Vector3& c, Vector3& dir, float& lead,
                             Contact& contact) {
  const float hw = lc.board.levelWidth * lc.board.cubeScale * 0.5f;
  const float hd = lc.board.levelHeight * lc.board.cubeScale * 0.5f;
  const float gaps[4] = {hw - c.x, c.x + hw, hd - c.z, c.z + hd};
  const Vector3 normals[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
  const int wall = static_cast<int>(std::min_element(gaps, gaps + 4) - gaps);
  PushAlong(lc, p, c, normals[wall], 0, 1.0f, dir, lead, contact);
}

void AutoPlayer::PushAlong(const Level_Creator& lc, const Vector3& p, const Vector3& c, const Vector3& push,
                           float offset, float loop, Vector3& dir, float& lead, Contact& contact) {
  const float sideStep = kSideStep * loop;
  const Vector3 side{-push.z, 0, push.x};
  const Vector3 rel = Flat(p - c);
  const float along = Vector3::Dot(rel, push);  // negative: behind the cube
  const float lateral = Vector3::Dot(rel, side) - offset;
  if (along < -0.4f && std::fabs(lateral) < kPushSlack) {
    // Behind it and in line: push through the cube, correcting sideways.
    dir = Unit(push + side * (-lateral * 0.6f));
    lead = kPushLead;
    contact = Contact::Pushing;
    return;
  }
  const auto arrived = [&](const Vector3& q) { return Vector3::Distance(Flat(p), Flat(OnBoard(lc, q))) < kArrive; };
  const float standOff = StandOff(lc, c, push, offset);
  Vector3 way = c - push * standOff + side * offset;
  if (along > -kBehind * 0.5f) {
    // In front of or beside the cube: first out to its side, square to the push, on the
    // side with room, then back behind it.
    float sign = lateral >= 0 ? 1.0f : -1.0f;
    const Vector3 out = c + side * (sign * sideStep);
    if (Vector3::Distance(OnBoard(lc, out), out) > 0.5f) sign = -sign;
    const Vector3 beside = c + side * (sign * sideStep) + push * std::max(along, 0.0f);
    const Vector3 besideBehind = c + side * (sign * sideStep) - push * (standOff * loop);
    if (std::fabs(lateral) < sideStep - 0.4f && !arrived(beside))
      way = beside;
    else if (!arrived(besideBehind))
      way = besideBehind;
  }
  way = OnBoard(lc, way);
  if (arrived(way)) {
    // Nowhere left to go round to (a wall is in the way): put the blade on the cube.
    dir = Unit(c - p);
    lead = kPushLead;
    contact = Contact::Pushing;
    return;
  }
  dir = Unit(way - p);
  lead = std::clamp(Vector3::Distance(Flat(p), Flat(way)), kMinLead, kMaxLead);
}

float AutoPlayer::StandOff(const Level_Creator& lc, const Vector3& c, const Vector3& push, float offset) {
  // As far back as the board leaves room for: a way point the walls push forward would put
  // the scooper beside the cube, or in front of it, and it would sweep the cube off.
  const Vector3 side{-push.z, 0, push.x};
  for (float s = kStandOff; s > kBehind; s -= kStandOffStep) {
    const Vector3 q = c - push * s + side * offset;
    if (Vector3::Distance(OnBoard(lc, q), q) < kArrive * 0.1f) return s;
  }
  return kBehind;
}

bool AutoPlayer::Fits(const Level_Creator& lc, const Vector3& centre, const Vector3& heading) {
  const float hw = lc.board.levelWidth * lc.board.cubeScale * 0.5f - kFootprintMargin;
  const float hd = lc.board.levelHeight * lc.board.cubeScale * 0.5f - kFootprintMargin;
  const Vector3 side{-heading.z, 0, heading.x};
  for (float a : {kFootprintBack, kFootprintFront})
    for (float l : {-kFootprintHalfWidth, kFootprintHalfWidth}) {
      const Vector3 q = centre + heading * a + side * l;
      if (std::fabs(q.x) > hw || std::fabs(q.z) > hd) return false;
    }
  return true;
}

bool AutoPlayer::PushLine(const Level_Creator& lc, const Vector3& c, const Vector3& u, Vector3& push, float& offset) {
  // The push closest to the way to the hole for which the scooper, with the cube in its
  // cup, stays clear of the walls: a cube near a wall is taken in the cup's wall-side
  // corner and pushed off along a slant.
  constexpr float kOffsets[] = {0, 0.3f, -0.3f, 0.6f, -0.6f, 0.9f, -0.9f, 1.2f, -1.2f};
  for (int step = 0; step <= kMaxSlantSteps; ++step)
    for (int sign : {1, -1}) {
      if (step == 0 && sign < 0) continue;
      const float a = sign * step * kSlantStep;
      const Vector3 d = Unit({u.x * std::cos(a) - u.z * std::sin(a), 0, u.x * std::sin(a) + u.z * std::cos(a)});
      const Vector3 side{-d.z, 0, d.x};
      for (float off : kOffsets) {
        if (!Fits(lc, c - d * kContact + side * off, d)) continue;
        push = d;
        offset = off;
        return true;
      }
    }
  return false;
}

bool AutoPlayer::SweepOffWall(const Level_Creator& lc, const Vector3& p, const Vector3& c, const Vector3& u,
                              Vector3& dir, float& lead, Contact& contact) const {
  const float hw = lc.board.levelWidth * lc.board.cubeScale * 0.5f;
  const float hd = lc.board.levelHeight * lc.board.cubeScale * 0.5f;
  // The nearest wall's outward normal, and how far the cube's centre is from it.
  const float gaps[4] = {hw - c.x, c.x + hw, hd - c.z, c.z + hd};
  const Vector3 normals[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
  const int wall = static_cast<int>(std::min_element(gaps, gaps + 4) - gaps);
  const Vector3 n = normals[wall];
  const Vector3 t{-n.z, 0, n.x};
  const float half = wall < 2 ? hw : hd;
  const float halfAlong = wall < 2 ? hd : hw;
  const auto fromWall = [&](const Vector3& q) { return half - Vector3::Dot(q, n); };
  // The wing nearest the wall runs along it and meets the cube's wall-side edge: the push
  // off its middle turns the cube, and the wall shoves it off. The cube is taken along
  // towards its hole, unless there is no room for the run-up on that side.
  float s = Vector3::Dot(u, t) > 0 ? -1.0f : 1.0f;  // the cube goes along towards its hole
  if (std::fabs(Vector3::Dot(c, t) + s * kWallRunUp) > halfAlong - 1.0f) s = -s;
  const Vector3 along = t * s;
  const float ahead = Vector3::Dot(Flat(p - c), along);
  const float off = fromWall(p) - kWallLane;  // positive: further in than the lane
  if (ahead > kWallContact && std::fabs(off) < kLaneWidth) {
    dir = Unit(along * -1.0f + n * (off * 0.8f));
    lead = kLaneLead;
    contact = Contact::Pushing;
    return true;
  }
  const Vector3 from = OnBoard(lc, c + along * kWallRunUp + n * (gaps[wall] - kWallLane));
  dir = Unit(from - p);
  lead = std::clamp(Vector3::Distance(Flat(p), Flat(from)), kMinLead, kMaxLead);
  return true;
}

void AutoPlayer::Drive(const Vector3& dir, float lead) {
  WiperController* wiper = WiperController::instance;
  const NewJoyStick* stick = NewJoyStick::instance;
  const float cx = Screen::width * 0.5f, cy = Screen::height * 0.5f;
  if (!wiper || !stick || !wiper->currentSet) return;
  if (!fingerDown) {
    // Put down in the middle: the scooper's target starts where its body is.
    Press(cx, cy);
    return;
  }
  const float scale = wiper->currentSet->moveSensitivity * stick->dpiMultiplier;
  if (scale <= 0) return;
  const Vector3 want = WiperController::currentPosition + dir * lead;
  const Vector3 off = want - WiperController::touchStartPos;
  const float x = stick->m_StartPos.x + off.x / scale;
  const float y = stick->m_StartPos.y + off.z / scale;
  if (x < kEdgeMargin || y < kEdgeMargin || x > Screen::width - kEdgeMargin || y > Screen::height - kEdgeMargin) {
    Release();  // the finger is put down again in the middle next frame
    return;
  }
  Move(x, y);
}
