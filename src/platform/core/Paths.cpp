/*
 * Resolves the writable data folder and the assets folder, each worked out on first use unless set
 * beforehand. The data path lives in the engine's CoreState, while the assets path is a
 * process-wide variable that outlasts an engine.
 */
#include "platform/core/Paths.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/core/CoreState.h"

namespace fs = std::filesystem;

namespace {
std::string g_assets;

std::string ExecutableDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string{} : exe.parent_path().string();
}
}  // namespace

const std::string& Paths::persistentDataPath() {
  const std::string& data = CoreState::Get().dataPath;
  // Fills the same string that `data` refers to, so the return below sees the new path.
  if (data.empty()) SetPersistentDataPath(DefaultPersistentDataPath());
  return data;
}

const std::string& Paths::assetsPath() {
  if (g_assets.empty()) g_assets = DefaultAssetsPath();
  return g_assets;
}

std::string Paths::PrepareDataFolder(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) throw std::runtime_error("cannot use data folder " + dir + ": " + ec.message());
  // Made absolute so that a later change of working directory cannot redirect it.
  return fs::absolute(dir).lexically_normal().string();
}

void Paths::SetPersistentDataPath(const std::string& dir) { CoreState::Get().dataPath = PrepareDataFolder(dir); }

void Paths::SetAssetsPath(const std::string& dir) { g_assets = dir; }

std::string Paths::DefaultPersistentDataPath() {
  char* pref = SDL_GetPrefPath("Brimfold", "Brimfold3D");
  if (!pref) return (fs::temp_directory_path() / "brimfold3d").string();
  std::string out = pref;
  // SDL allocated the string, so it is copied first and then released with SDL's own function.
  SDL_free(pref);
  return out;
}

std::string Paths::DefaultAssetsPath() {
  const std::string exeDir = ExecutableDir();
  for (const fs::path& candidate :
       {fs::path(exeDir) / "assets", fs::path(exeDir) / ".." / "assets",
        fs::path(exeDir) / ".." / "share" / "brimfold" / "assets", fs::path(BRIMFOLD_SOURCE_ASSETS)}) {
    std::error_code ec;
    // A candidate counts only if it contains a config folder. For a program in /opt/game/bin the
    // order is /opt/game/bin/assets, /opt/game/assets, /opt/game/bin/../share/brimfold/assets,
    // then the source tree.
    if (fs::is_directory(candidate / "config", ec)) return fs::weakly_canonical(candidate).string();
  }
  return BRIMFOLD_SOURCE_ASSETS;
}
