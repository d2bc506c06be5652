#pragma once
// A recorded session: what the player did, frame by frame, and what the game looked like.
// One JSON object per line:
//   {"replay":1,"build":"…","seed":7,"world":"NORMAL","level":3,"screen":[1080,1920],"step":0.01666,
//    "clock":1798000000}
//   {"f":120,"touch":"down","x":540,"y":700}       pointer state applied in frame 120
//   {"f":121,"key":"Escape"}                        a key press applied in frame 121
//   {"f":300,"cmd":{"cmd":"click","path":"…"}}      a QA driver command run before frame 300
//   {"f":60,"t":1,"board":"9f…","scooper":"03…"}    checksums after the frame that reached second 1
//   {"f":900,"end":true}
// The build line names the game version and the scene data it ran on: a replay of another
// build is refused, as is a line that does not parse or that a recording never writes.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ReplayFile {
  struct Header {
    std::string build;
    int32_t seed = 0;
    std::string world;
    int32_t level = -1;
    int width = 1080, height = 1920;
    double step = 1.0 / 60.0;
    int64_t clock = 0;  // the wall clock's Unix seconds when the session began
  };
  struct Touch {
    std::string phase;  // "down", "move", "up"
    float x = 0, y = 0;
  };
  struct Check {
    int second = 0;
    std::string board, scooper;
  };
  struct Frame {
    std::vector<Touch> touches;
    std::vector<std::string> keys;
    std::vector<nlohmann::json> commands;
    const Check* check = nullptr;
  };

  Header header;
  std::map<int64_t, std::vector<Touch>> touches;
  std::map<int64_t, std::vector<std::string>> keys, keyUps;  // keys going down, and up
  std::map<int64_t, std::vector<nlohmann::json>> commands;
  std::map<int64_t, Check> checks;
  int64_t endFrame = 0;

  // The identity of this build: version, replay format and a digest of the scene data.
  static std::string BuildId();
  static nlohmann::json HeaderJson(const Header& h);
  // Reads and checks the whole file; throws ReplayError "FILE line N: why". Only the
  // commands a recording writes are taken, and no stretch of frames may go longer than a
  // second of game time without a checksum, so a replay runs no longer than its recording.
  static ReplayFile Load(const std::string& path);
  // Whether a recording keeps the driver command `name` (see SessionRecorder::Command).
  static bool IsReplayedCommand(const std::string& name);

  // Checksums of the game's state now: the loose cubes and the holes filled, and the scooper.
  static std::string BoardChecksum();
  static std::string ScooperChecksum();
};
