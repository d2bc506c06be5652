#pragma once
// The video-capture build's scene set-up (assets/scene/recording.json) and its mode: the build
// configuration's "capture.mode" — empty for a normal run, "ART_CAPTURE", or one of the five
// kinds of video — which --video-record and --art-capture set for one run.
#include <string>
#include <vector>

class DataNode;
class GameObject;
class Scene;

class RecordingObjects {
 public:
  static constexpr const char* kModeField = "capture.mode";
  static constexpr const char* kArtCapture = "ART_CAPTURE";

  // Whether `mode` names a kind of video or the art capture (empty is fine too).
  static bool IsValidMode(const std::string& mode);
  // Hands the staging tool its scene parts and switches the level builder and the developer
  // switches to the configured mode. Runs after the board, the scooper and the screens exist.
  static void Wire(Scene& scene);
  // The picture list with every entry that names no level picture (as the level catalogue
  // names them, "NORMAL/3") emptied, each with a log line: those levels film their own picture.
  static std::vector<std::string> CheckedPictures(const std::vector<std::string>& names);

 private:
  static void BindStaging(Scene& scene, GameObject& light, const DataNode& staging, const std::string& mode);
};
