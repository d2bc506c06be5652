#include "level/Level_Creator.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "level/Cell.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/ThemeManager.h"
#include "ui/KelGlobal.h"

const std::vector<std::string>& Level_Creator::WorldNames() {
  static const std::vector<std::string> names = {"NORMAL", "CHRISTMAS"};
  return names;
}

bool Level_Creator::ParseWorld(const std::string& name, _WORLDTYPE& out) {
  const auto& names = WorldNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return out = static_cast<_WORLDTYPE>(i), true;
  return false;
}

namespace {
const std::string& NameOf(Level_Creator::_WORLDTYPE type) {
  return Level_Creator::WorldNames().at(static_cast<size_t>(type));
}
}  // namespace

Level_Creator::Level_Creator() { sceneWorld.folderName = "NORMAL"; }

void Level_Creator::Awake() {
  emptyCount = 0;
  levelPlayCounter = 0;
  ReadData();
  // Templates stay in the scene but out of sight and out of play.
  if (movingCube_Template) movingCube_Template->SetActive(false);
  if (coinObject_Android) coinObject_Android->SetActive(false);
  if (coinObject) coinObject->SetActive(false);
  if (templateHolder) templateHolder->transform().SetLocalPosition({5000, 5000, 0});
  coinSpwanTranforms.clear();
  if (coinSpwanParent) coinSpwanTranforms = KelGlobal::GetOnlyChildren(coinSpwanParent->transform(), true);

  Expose("Level_Creator.requireCounter", &requireCounter);
  Expose("Level_Creator.worldCurrentLevel", &worldCurrentLevel);
  Expose("Level_Creator.CurrentLevel", &CurrentLevel);
  Expose("Level_Creator.levelWidth", &levelWidth);
  Expose("Level_Creator.levelHeight", &levelHeight);
  Expose("Level_Creator.cubeScale", &cubeScale);
  Expose("Level_Creator.solidCubeScale", &solidCubeScale);
  Expose("Level_Creator.emptyCubeScale", &emptyCubeScale);
  Expose("Level_Creator.isForceFlip", &isForceFlip);
  Expose("Level_Creator.TestLevelApplied", &TestLevelApplied);
  Expose("Level_Creator.isVideoRecordMode", &isVideoRecordMode);
  Expose("Level_Creator.breakCounter", &breakCounter);
  Expose("Level_Creator.worldFinalList", &worldFinalList);
  Expose("Level_Creator.worldlevelList", &worldlevelList);
  Expose("Level_Creator.finalPathList", &finalPathList);
  Expose("Level_Creator.levelList", &levelList);
  Expose("Level_Creator.emptyCount", &emptyCount);
  Expose("Level_Creator.levelPlayCounter", &levelPlayCounter);
  ExposeEnum("Level_Creator.worldtype", &worldtype, WorldNames());
}

void Level_Creator::Start() {
  if (!isVideoRecordMode && movingCube_Template && ThemeManager::instance)
    if (Cell* cell = movingCube_Template->GetComponent<Cell>())
      if (auto* renderer = cell->mr ? cell->mr : movingCube_Template->GetComponent<MeshRenderer>())
        renderer->sharedMaterial = ThemeManager::instance->movingcube_Mat_Instance;
  GetWorldData(worldtype);
  if (!isVideoRecordMode) CreateLevel(startLevel);
}

// --- progress ----------------------------------------------------------------------

void Level_Creator::ReadData() {
  for (EXTRAWORLD& w : extraWorlds) w.CurrentLevel = Keys::worldCurrentLevel.At(NameOf(w.worldName)).Get();
  CurrentLevel = Keys::CurrentLevel.Get();
  levelPlayCounter = Keys::levelPlayCounter.Get();
  TestLevelApplied = Keys::TestLevelApplied.GetOr(TestLevelApplied);
}

void Level_Creator::WriteData() {
  // Stored progress only ever grows: replaying or reloading an older level lowers the
  // field, never the saved value.
  auto keepHighest = [](const SettingKey<int32_t>& key, int32_t reached) { key.Set(std::max(reached, key.Get())); };
  keepHighest(Keys::CurrentLevel, CurrentLevel);
  Keys::levelPlayCounter.Set(levelPlayCounter);
  Keys::TestLevelApplied.Set(TestLevelApplied);
  for (const EXTRAWORLD& w : extraWorlds) keepHighest(Keys::worldCurrentLevel.At(NameOf(w.worldName)), w.CurrentLevel);
}

void Level_Creator::IncrementLevel(int count) {
  if (worldtype == _WORLDTYPE::NORMAL)
    CurrentLevel += count;
  else
    currentWorld->CurrentLevel += count;
}

int Level_Creator::GetHighestUnlockedLevel(_WORLDTYPE type) const {
  if (type == _WORLDTYPE::NORMAL) return Keys::CurrentLevel.Get();
  for (const EXTRAWORLD& w : extraWorlds)
    if (w.worldName == type) return Keys::worldCurrentLevel.At(NameOf(type)).Get();
  return 1;
}

// --- catalogue ---------------------------------------------------------------------

void Level_Creator::GetWorldData(_WORLDTYPE type) {
  if (worldtype == _WORLDTYPE::NORMAL) {
    worldCurrentLevel = CurrentLevel;
    worldFinalList = finalPathList;
    worldlevelList = levelList;
    return;
  }
  for (EXTRAWORLD& w : extraWorlds) {
    if (w.worldName != type) continue;
    currentWorld = &w;
    worldCurrentLevel = w.CurrentLevel;
    worldFinalList = w.finalWorldPathList;
    worldlevelList = w.levelList;
    return;
  }
}

std::string Level_Creator::SortKey(const std::string& fileName) {
  std::string out;
  for (size_t i = 0; i < fileName.size();) {
    if (!std::isdigit(static_cast<unsigned char>(fileName[i]))) {
      out += fileName[i++];
      continue;
    }
    size_t j = i;
    while (j < fileName.size() && std::isdigit(static_cast<unsigned char>(fileName[j]))) ++j;
    if (j - i < 4) out.append(4 - (j - i), '0');
    out.append(fileName, i, j - i);
    i = j;
  }
  return out;
}

void Level_Creator::ApplyWorldLevels() { ApplyWorldLevels(extraWorlds, Paths::assetsPath()); }

void Level_Creator::ApplyWorldLevels(std::vector<EXTRAWORLD>& worlds, const std::string& assetsDir) {
  namespace fs = std::filesystem;
  for (EXTRAWORLD& w : worlds) {
    w.finalWorldPathList.clear();
    w.levelList.clear();
    std::vector<std::string> files;
    std::error_code ec;
    const fs::path dir = fs::path(assetsDir) / "Resources" / w.folderName;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec) && it->path().extension() == ".png") files.push_back(it->path().filename().string());
    if (ec) Log::Warning("Cannot list level pictures in " + dir.string() + ": " + ec.message());
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
      const std::string ka = SortKey(a), kb = SortKey(b);
      return ka != kb ? ka < kb : a < b;
    });
    w.totalFiles = static_cast<int32_t>(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
      w.levelList.push_back(static_cast<int32_t>(i));
      w.finalWorldPathList.push_back(w.folderName + "/" + fs::path(files[i]).stem().string());
    }
  }
}

// --- building ----------------------------------------------------------------------

void Level_Creator::SetLevelTheme(bool isInitial) {
  if (isVideoRecordMode || !ThemeManager::instance) return;
  ThemeManager& tm = *ThemeManager::instance;
  const int level = worldCurrentLevel - 1;
  auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
  if (!tm.themes.empty()) tm.ChangeTheme(isInitial, false, wrap(level, static_cast<int>(tm.themes.size())));
  if (!tm.OuterGradients.empty())
    tm.ChangeBG_Gradient(isInitial, false, wrap(level, static_cast<int>(tm.OuterGradients.size())));
}

void Level_Creator::CreateLevel(int desireLevel) {
  GetWorldData(_WORLDTYPE::CHRISTMAS);
  ClearObjects();
  breakCounter = 0;
  emptyCount = 0;
  movingCubesList.clear();
  Log::Info("CREATING LEVEL ");
  if (desireLevel != -1) worldCurrentLevel = desireLevel;
  SetLevelTheme(true);
  currentColorList.clear();

  const Random::State saved = Random::GetState();
  Random::InitState(worldCurrentLevel);
  Load_Level_From_Image(worldCurrentLevel);
  GenerateLevel();
  Random::SetState(saved);

  if (onBoardBuilt) onBoardBuilt();
}
