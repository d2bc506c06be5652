#pragma once
// The video-capture staging tool.
//
// Stand-in until the video-capture work lands: it holds the filming camera (none in the scene
// yet) and the number of the level being filmed, which the game flow advances between levels.
#include <cstdint>

#include "platform/core/SceneSingleton.h"

class Camera;

class RecordingBuild : public SceneSingleton<RecordingBuild> {
 public:
  Camera* videoCamera = nullptr;
  int32_t RecordLevelNumber = 1;

  void Awake() override { Expose("RecordingBuild.RecordLevelNumber", &RecordLevelNumber); }
};
