#pragma once
// The staging tool for promotional material. In video-record or art-capture mode (the level
// builder's isVideoRecordMode / isArtCaptureMode) it restyles the scene — lights, anti-aliasing,
// fog, materials, physics — builds the level to be filmed from its own list of level pictures,
// and slows the scooper down for cinematic movement. Outside the two modes it only sets the
// normal light.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Sequence.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Event.h"
#include "platform/core/SceneSingleton.h"
#include "platform/math/Vector3.h"

class BoxCollider;
class Camera;
class GameObject;
class Light;
class Material;

class RecordingBuild : public SceneSingleton<RecordingBuild> {
 public:
#define RECORDINGBUILD_VIDEOTYPE_MEMBERS(X) X(SCREENSHOT) X(GIANTSCOOP) X(TOP_TO_BOTTOM) X(CUBE_POUR) X(NORMAL_VIDEO)
  BRIMFOLD_CLASS_ENUM(_VIDEOTYPE, int32_t, RECORDINGBUILD_VIDEOTYPE_MEMBERS, VideoTypeNames)
  static constexpr int kPillarCubes = 2000;

  _VIDEOTYPE videoType = _VIDEOTYPE::SCREENSHOT;
  bool isPond = false;
  float destructTime = 5;
  float cubePourtime = 0.5f;
  GameObject* videoRecordLight = nullptr;
  GameObject* normalLight = nullptr;
  Camera* videoCamera = nullptr;
  std::vector<std::shared_ptr<Material>> videoRecordMaterials;
  std::vector<std::string> videoBuildImages;  // picture paths under the assets folder
  GameObject* movingCube_Template = nullptr;
  BoxCollider* emptyCubeBoxCollider = nullptr;
  GameObject *hollowSquareWiper = nullptr, *pond = nullptr, *outerBoundry = nullptr, *innerBoundry = nullptr;
  GameObject *levelParent = nullptr, *generatedParent = nullptr, *baseGrid = nullptr, *baseOverlay = nullptr;
  GameObject *wiperRightEdge = nullptr, *wiperLeftEdge = nullptr;
  GameObject* progressLevel = nullptr;
  int32_t RecordLevelNumber = 1;
  int32_t towerCount = 0;

  void Awake() override;
  void Start() override;

  void UpdateMaterial();
  void GenerateTowers();
  void SpwanMovingCubes_VideoRecord();

  // The picture filmed for the current RecordLevelNumber; empty when the list has none.
  std::string RecordPicture() const;
  // Where cube k of ring `ring` stands, and its turn about the vertical, for a ring of `perRing`
  // cubes of radius `radius`.
  static Vector3 RingPosition(int ring, int k, int perRing, float radius, float* angleDegrees);
  // Whether the level builder is set to one of the two modes.
  static bool IsVideoRecordMode();
  static bool IsArtCaptureMode();

 private:
  Sequence ArtCapture();
  Sequence StageVideo();
  Sequence PourRings();
  Sequence BuildPillars();
  // A copy of the loose-cube template under the generated-cube parent, at the level's cube
  // scale, shown, with material `material` of the list when there is one.
  GameObject* SpawnCube(Vector3 localPosition, Vector3 localEuler, const std::string& name, int material);
  void RestyleScene();
  void MoveBoardForTopDown();
  void ApplyFilmingHandling();
  std::shared_ptr<Material> MaterialAt(int index) const;
  GameObject* CubeTemplate() const;
  void ExposeFields();

  SequenceHandle pour;
  // Set once the staging took the filming step: a quality profile applied later leaves it.
  bool holdsFilmingStep = false;
  Event<>::Subscription profileApplied;
};
