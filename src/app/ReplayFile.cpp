/*
 * Reads a recorded session into per-frame maps and computes the checksums that show whether a
 * replay still follows it. Load hands the first non-blank line to ReadHeader and later ones to
 * LineReader, whose checks rely on what earlier lines set: the last frame, the last checksum and
 * whether the end was seen. The header comes first because its frame step decides how long a
 * stretch may go without a checksum. BuildId and both checksums share the Fnv digest, so changing
 * its seed, rounding or order of input makes existing recordings fail to match.
 */
#include "app/ReplayFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "control/WiperController.h"
#include "level/Level_Creator.h"
#include "platform/core/Bytes.h"
#include "platform/core/DateTime.h"
#include "platform/core/FieldRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonInput.h"
#include "platform/core/Paths.h"

#ifndef BRIMFOLD_VERSION
#define BRIMFOLD_VERSION "dev"
#endif

using nlohmann::json;

namespace {
constexpr int kFormat = 1;
// The frame steps a replay may run on: a recording is made on the engine's 60 Hz step.
constexpr double kShortestStep = 1.0 / 1000;
// Frames a second of game time may take beyond the step's own count, for rounding.
constexpr int64_t kFramesSlack = 2;

struct Fnv {
  // The seed stored replays' digests were made with (not the usual FNV offset); kept so that
  // they still match.
  uint64_t h = 1469598103934665603ull;
  // Feeds the running hash back in as the start value, so a digest depends on all input so far and
  // on its order.
  void Bytes(const void* p, size_t n) { h = ::Bytes::Fnv1a(p, n, h); }
  // Quantised so that the last bits of a float do not decide a match.
  void Number(double v) {
    // Rounds to thousandths: 1.2341 and 1.2344 both become 1234 and hash alike, while 1.2344 and
    // 1.2346 become 1234 and 1235, so close values on either side of a rounding edge still differ.
    const auto q = static_cast<int64_t>(std::llround(v * 1000.0));
    Bytes(&q, sizeof q);
  }
  void Vector(const Vector3& v) {
    Number(v.x);
    Number(v.y);
    Number(v.z);
  }
  std::string Hex() const {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
  }
};

[[noreturn]] void Fail(const std::string& path, int line, const std::string& why) {
  throw ReplayError(path + " line " + std::to_string(line) + ": " + why);
}

// An equal frame is allowed, since a frame may hold several lines; a lower one is refused. As the
// reader starts at 0, this also rules out negative frames. The contains test must come first,
// because reading a missing key of a const json is undefined.
int64_t FrameOf(const json& j, const std::string& path, int line, int64_t last) {
  if (!j.contains("f") || !j["f"].is_number_integer()) Fail(path, line, "\"f\" must be a frame number");
  const int64_t f = j["f"].get<int64_t>();
  if (f < last) Fail(path, line, "frame " + std::to_string(f) + " comes before frame " + std::to_string(last));
  return f;
}

float Coordinate(const json& j, const char* name, const std::string& path, int line) {
  if (!j.contains(name) || !j[name].is_number()) Fail(path, line, std::string("\"") + name + "\" must be a number");
  const double v = j[name].get<double>();
  if (!std::isfinite(v) || std::fabs(v) > 1e6) Fail(path, line, std::string("\"") + name + "\" is out of range");
  return static_cast<float>(v);
}

// Format and build are settled before the other fields, so a recording of another format or build
// is reported as such and not as one with a bad field. The rest is read with at(), whose exception
// for a missing or mistyped value becomes a ReplayError.
ReplayFile::Header ReadHeader(const json& j, const std::string& path) {
  ReplayFile::Header h;
  const auto format = j.find("replay");
  if (format == j.end() || !format->is_number_integer() || format->get<int64_t>() != kFormat)
    Fail(path, 1, "not a replay of this format");
  if (!j.contains("build") || !j["build"].is_string()) Fail(path, 1, "no build named");
  h.build = j["build"].get<std::string>();
  if (h.build != ReplayFile::BuildId())
    Fail(path, 1, "recorded by build " + h.build + ", this is " + ReplayFile::BuildId());
  try {
    h.seed = j.at("seed").get<int32_t>();
    h.world = j.at("world").get<std::string>();
    h.level = j.at("level").get<int32_t>();
    h.width = j.at("screen").at(0).get<int>();
    h.height = j.at("screen").at(1).get<int>();
    h.step = j.at("step").get<double>();
    h.clock = j.at("clock").get<int64_t>();
  } catch (const json::exception& e) {
    Fail(path, 1, std::string("bad header: ") + e.what());
  }
  // The step is tested as a negated range so that NaN would be refused too. Its lower bound also
  // caps the stretch without a checksum, at about 1000 frames for a step of 0.001.
  if (!(h.step >= kShortestStep && h.step <= 1) || h.width < 16 || h.height < 16 || h.width > 16384 || h.height > 16384)
    Fail(path, 1, "bad frame step or screen size");
  // The replay sets the wall clock to the recorded one, which must be a time the clock can show.
  if (!WallClock::IsValidOffset(static_cast<double>(h.clock) - static_cast<double>(WallClock::UnixSeconds()) +
                                WallClock::OffsetSeconds()))
    Fail(path, 1, "the recorded clock lies outside 1970 to 9999");
  return h;
}
}  // namespace

std::string ReplayFile::BuildId() {
  // The scene data decides what a session does as much as the code does.
  namespace fs = std::filesystem;
  // Worked out on the first call and kept, so scene files changed while the program runs do not
  // change the id. A missing scene folder yields no files and the digest of nothing.
  static const std::string id = [] {
    Fnv digest;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(Paths::assetsPath() + "/scene", ec))
      if (e.path().extension() == ".json" || e.path().extension() == ".xml") files.push_back(e.path());
    // A directory is listed in no fixed order and the digest depends on order; unsorted, the same
    // data could give two ids. Only the contents are hashed, not the names.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
      std::ifstream in(f, std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)), {});
      digest.Bytes(text.data(), text.size());
    }
    // Version dev and format 1, for example, give "dev+1-" and the first eight hex digits of the
    // digest.
    return std::string(BRIMFOLD_VERSION) + "+" + std::to_string(kFormat) + "-" + digest.Hex().substr(0, 8);
  }();
  return id;
}

// The keys must stay those ReadHeader looks up. The inner braces with two numbers become a JSON
// array, which is why the screen is read back by index.
json ReplayFile::HeaderJson(const Header& h) {
  return {{"replay", kFormat}, {"build", h.build}, {"seed", h.seed},
          {"world", h.world},  {"level", h.level}, {"screen", {h.width, h.height}},
          {"step", h.step},    {"clock", h.clock}};
}

bool ReplayFile::IsReplayedCommand(const std::string& name) {
  // What changes the game other than through input or the clock; reading commands, "advance"
  // and "quit" are left out, as is the bot's switch (its touches are input).
  static const std::set<std::string> replayed = {"click", "set", "popup", "ads", "pause", "resume", "clock"};
  return replayed.count(name) > 0;
}

namespace {
// Reads the lines after the header into the file, checking each against the ones before.
class LineReader {
 public:
  // The header must be filled by now. For a step of 0.01666 the quotient is about 60.02, rounded
  // up to 61, and the slack makes it 63 frames.
  LineReader(ReplayFile& into, const std::string& name)
      : file(into), path(name), secondFrames(static_cast<int64_t>(std::ceil(1.0 / into.header.step)) + kFramesSlack) {}

  // The first key found in the order tested here decides what kind of line it is.
  void Read(const json& j, int line) {
    if (ended) Fail(path, line, "comes after the end line");
    const int64_t f = last = FrameOf(j, path, line, last);
    // The recorder writes checksums every second of game time: a longer stretch without one
    // is not a recording's, and would let a replay run for as long as its frames say.
    if (f - checkFrame > secondFrames)
      Fail(path, line,
           "frame " + std::to_string(f) + " lies " + std::to_string(f - checkFrame) +
               " frames after the last checksum; a recording has one every second (" + std::to_string(secondFrames) +
               " frames)");
    if (j.contains("touch")) {
      const std::string phase = j["touch"].is_string() ? j["touch"].get<std::string>() : "";
      if (phase != "down" && phase != "move" && phase != "up") Fail(path, line, "\"touch\" must be down, move or up");
      file.touches[f].push_back({phase, Coordinate(j, "x", path, line), Coordinate(j, "y", path, line)});
    } else if (j.contains("key")) {
      const std::string key = j["key"].is_string() ? j["key"].get<std::string>() : "";
      if (key != "Escape" && key != "F1") Fail(path, line, "\"key\" must be Escape or F1");
      (j.value("up", false) ? file.keyUps : file.keys)[f].push_back(key);
    } else if (j.contains("cmd")) {
      Command(j["cmd"], f, line);
    } else if (j.contains("board")) {
      Check(j, f, line);
    } else if (j.contains("end")) {
      if (!j["end"].is_boolean() || !j["end"].get<bool>()) Fail(path, line, "\"end\" must be true");
      file.endFrame = f;
      ended = true;
    } else {
      Fail(path, line, "not a touch, key, command, checksum or end line");
    }
  }
  bool hasEnded() const { return ended; }

 private:
  void Command(const json& cmd, int64_t f, int line) {
    if (!cmd.is_object() || !cmd.contains("cmd") || !cmd["cmd"].is_string())
      Fail(path, line, "\"cmd\" must be a driver command object");
    const std::string name = cmd["cmd"].get<std::string>();
    if (!ReplayFile::IsReplayedCommand(name)) Fail(path, line, "a recording holds no \"" + name + "\" command");
    file.commands[f].push_back(cmd);
  }
  void Check(const json& j, int64_t f, int line) {
    if (!j["board"].is_string() || !j.contains("scooper") || !j["scooper"].is_string() || !j.contains("t") ||
        !j["t"].is_number_integer())
      Fail(path, line, "a checksum line needs \"t\", \"board\" and \"scooper\"");
    // Replays count frames from 1, so a checksum at 0 would never be compared; the map holds one
    // per frame, so a second would replace the first.
    if (f == 0 || file.checks.count(f)) Fail(path, line, "no checksum can be taken at frame " + std::to_string(f));
    file.checks[f] = {j["t"].get<int>(), j["board"].get<std::string>(), j["scooper"].get<std::string>()};
    checkFrame = f;
  }

  // Both references, to Load's local file and to its argument, stay valid because those outlive
  // the reader.
  ReplayFile& file;
  const std::string& path;
  const int64_t secondFrames;
  int64_t last = 0, checkFrame = 0;
  bool ended = false;
};
}  // namespace

ReplayFile ReplayFile::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw ReplayError(path + ": cannot read the replay");
  ReplayFile file;
  std::optional<LineReader> body;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    // Blank lines count too, so that messages give the line an editor shows.
    ++line;
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::string why;
    const json j = JsonInput::Parse(text, &why);
    if (j.is_discarded() && why != "not valid JSON") Fail(path, line, "the line " + why);
    if (j.is_discarded() || !j.is_object()) Fail(path, line, "not a JSON object");
    try {
      if (!body) {
        file.header = ReadHeader(j, path);
        body.emplace(file, path);
      } else {
        body->Read(j, line);
      }
    } catch (const json::exception& e) {
      Fail(path, line, std::string("bad value: ") + e.what());
    }
  }
  if (line == 0) throw ReplayError(path + " line 1: the file is empty");
  // Also reached when the file holds only blank lines or only a header; the number given is that
  // of the line after the last one read.
  if (!body || !body->hasEnded()) Fail(path, line + 1, "the replay has no end line (the recording was cut short)");
  return file;
}

// Hashes the level, then each generated cube's active state and position in child order, then the
// painted counter if it is registered and an integer. Reordering the cubes changes the result even
// when none has moved. Parts that do not exist are skipped.
std::string ReplayFile::BoardChecksum() {
  Fnv d;
  if (const Level_Creator* lc = Level_Creator::instance) {
    d.Number(lc->worldCurrentLevel);
    if (const GameObject* cubes = lc->board.GeneratedCubeParent)
      for (const Transform* t : cubes->transform().children()) {
        d.Number(t->gameObject().activeSelf() ? 1 : 0);
        d.Vector(t->position());
      }
  }
  bool found = false;
  const FieldValue painted = FieldRegistry::Get("PlayerController.PaintedCounter", &found);
  if (found)
    if (const auto* n = std::get_if<int64_t>(&painted.value)) d.Number(static_cast<double>(*n));
  return d.Hex();
}

// Without a scooper the digest stays at its start value, so the result is still a full checksum
// and two such states match.
std::string ReplayFile::ScooperChecksum() {
  Fnv d;
  if (const WiperController* scooper = WiperController::instance) {
    d.Vector(scooper->transform().position());
    const Quaternion q = scooper->transform().rotation();
    for (float c : {q.x, q.y, q.z, q.w}) d.Number(c);
  }
  return d.Hex();
}
