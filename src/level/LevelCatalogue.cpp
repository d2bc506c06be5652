/*
 * Finds the picture for a world's level number and rebuilds the extra worlds' lists from their
 * folders. A level number goes through PassOf to a position, and PathAt turns that position into a
 * picture index and then a path. The NORMAL world is served from the catalogue's own lists and the
 * others through Find, a choice made in the two Edit methods and reused by the const lookups.
 * ApplyWorldLevels sorts file names by SortKey, so the number order of the files decides the level
 * order.
 */
#include "level/LevelCatalogue.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>

#include "platform/core/Log.h"

const std::string& LevelCatalogue::WorldName(_WORLDTYPE type) { return WorldNames().at(static_cast<size_t>(type)); }

// Matches the exact spelling; `out` is left untouched when nothing matches.
bool LevelCatalogue::ParseWorld(const std::string& name, _WORLDTYPE& out) {
  const auto& names = WorldNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return out = static_cast<_WORLDTYPE>(i), true;
  return false;
}

// The result points into extraWorlds, so adding or removing records can invalidate it.
const LevelCatalogue::EXTRAWORLD* LevelCatalogue::Find(_WORLDTYPE type) const {
  if (type == _WORLDTYPE::NORMAL) return nullptr;
  for (const EXTRAWORLD& w : extraWorlds)
    if (w.worldName == type) return &w;
  return nullptr;
}

LevelCatalogue::EXTRAWORLD* LevelCatalogue::Find(_WORLDTYPE type) {
  return const_cast<EXTRAWORLD*>(std::as_const(*this).Find(type));
}

bool LevelCatalogue::Has(_WORLDTYPE type) const { return type == _WORLDTYPE::NORMAL || Find(type); }

std::vector<std::string>* LevelCatalogue::EditPictures(_WORLDTYPE type) {
  if (type == _WORLDTYPE::NORMAL) return &finalPathList;
  EXTRAWORLD* w = Find(type);
  return w ? &w->finalWorldPathList : nullptr;
}

std::vector<int32_t>* LevelCatalogue::EditLevels(_WORLDTYPE type) {
  if (type == _WORLDTYPE::NORMAL) return &levelList;
  EXTRAWORLD* w = Find(type);
  return w ? &w->levelList : nullptr;
}

// The lookups do not change the catalogue; they share the editing ones' choice of list.
const std::vector<std::string>& LevelCatalogue::Pictures(_WORLDTYPE type) const {
  // Static, because the returned reference must outlive the call.
  static const std::vector<std::string> none;
  const auto* list = const_cast<LevelCatalogue*>(this)->EditPictures(type);
  return list ? *list : none;
}

const std::vector<int32_t>& LevelCatalogue::Levels(_WORLDTYPE type) const {
  static const std::vector<int32_t> none;
  const auto* list = const_cast<LevelCatalogue*>(this)->EditLevels(type);
  return list ? *list : none;
}

namespace {
// Floored division and remainder, so level numbers below 1 still land in the catalogue.
int FloorDiv(int a, int n) { return a >= 0 ? a / n : -((-a + n - 1) / n); }
// With n = 5, a = -1 gives a floored quotient of -1 and a remainder of 4, where plain % would give
// -1.
int FloorMod(int a, int n) { return a - FloorDiv(a, n) * n; }
}  // namespace

std::optional<LevelCatalogue::Pass> LevelCatalogue::PassOf(_WORLDTYPE type, int levelNumber) const {
  // The pictures, not the level positions, count the levels of a pass.
  const int n = static_cast<int>(Pictures(type).size());
  if (n == 0) return std::nullopt;
  // With 5 pictures, level 7 has index 6: loop 1, position 1, mirrored. Level 0 has index -1: loop
  // -1, position 4, also mirrored.
  const int loop = FloorDiv(levelNumber - 1, n);
  return Pass{FloorMod(levelNumber - 1, n), FloorMod(loop, 2) == 1};
}

std::optional<std::string> LevelCatalogue::PathAt(_WORLDTYPE type, int position) const {
  const std::vector<int32_t>& levels = Levels(type);
  const std::vector<std::string>& pictures = Pictures(type);
  if (position < 0 || position >= static_cast<int>(levels.size())) return std::nullopt;
  // The stored index is checked too, since the picture list can be shorter than the level list
  // expects.
  const int32_t picture = levels[static_cast<size_t>(position)];
  if (picture < 0 || picture >= static_cast<int32_t>(pictures.size())) return std::nullopt;
  return pictures[static_cast<size_t>(picture)];
}

namespace {
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The longest run of digits in any of the names.
size_t LongestDigitRun(const std::vector<std::string>& names) {
  size_t longest = 0;
  for (const std::string& name : names)
    for (size_t i = 0; i < name.size();) {
      size_t j = i;
      while (j < name.size() && IsDigit(name[j])) ++j;
      longest = std::max(longest, j - i);
      i = j == i ? i + 1 : j;
    }
  return longest;
}
}  // namespace

// Text outside the digit runs is copied unchanged: "a12b3" becomes "a0012b0003". A run already
// longer than `places` is kept whole, never cut.
std::string LevelCatalogue::SortKey(const std::string& fileName, size_t places) {
  places = std::max<size_t>(places, 4);
  std::string out;
  for (size_t i = 0; i < fileName.size();) {
    if (!IsDigit(fileName[i])) {
      out += fileName[i++];
      continue;
    }
    size_t j = i;
    while (j < fileName.size() && IsDigit(fileName[j])) ++j;
    if (j - i < places) out.append(places - (j - i), '0');
    out.append(fileName, i, j - i);
    i = j;
  }
  return out;
}

void LevelCatalogue::ApplyWorldLevels(const std::string& assetsDir) { ApplyWorldLevels(extraWorlds, assetsDir); }

void LevelCatalogue::ApplyWorldLevels(std::vector<EXTRAWORLD>& worlds, const std::string& assetsDir) {
  namespace fs = std::filesystem;
  for (EXTRAWORLD& w : worlds) {
    // Cleared before the folder is read, so a folder that can't be opened leaves the world without
    // levels instead of with old ones.
    w.finalWorldPathList.clear();
    w.levelList.clear();
    std::vector<std::string> files;
    std::error_code ec;
    const fs::path dir = fs::path(assetsDir) / "Resources" / w.folderName;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec) && it->path().extension() == ".png") files.push_back(it->path().filename().string());
    if (ec) Log::Warning("Cannot list level pictures in " + dir.string() + ": " + ec.message());
    // Every run padded to the longest keeps numbers past 9999 in order of value.
    const size_t places = LongestDigitRun(files);
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(files.size());
    // std::move(f) is only a cast here; the string is moved when the pair is built, after SortKey
    // has returned its key.
    for (std::string& f : files) keyed.emplace_back(SortKey(f, places), std::move(f));
    // Names with equal keys, such as "7" and "07", fall back to comparing the names themselves, so
    // the result doesn't depend on the directory's listing order.
    std::sort(keyed.begin(), keyed.end());
    for (size_t i = 0; i < keyed.size(); ++i) files[i] = std::move(keyed[i].second);
    w.totalFiles = static_cast<int32_t>(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
      // Each position starts out showing the picture of the same index.
      w.levelList.push_back(static_cast<int32_t>(i));
      w.finalWorldPathList.push_back(w.folderName + "/" + fs::path(files[i]).stem().string());
    }
  }
}
