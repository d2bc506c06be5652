/*
 * Turns the "dayNight" block of a data file into the looks the day/night manager holds. A look
 * starts as a default-constructed Look, takes over the fields its node has, and then replaces the
 * manager's day, night or per-world look as a whole. Nothing therefore carries over from an
 * earlier load, and a field left out falls back to the Look's own initial value.
 */
#include "scene/DayNightTable.h"

#include "platform/core/DataNode.h"
#include "presentation/DayNight_Manager.h"

namespace {
void ReadColor(const DataNode& look, const char* key, Color& out) {
  if (look.Has(key)) out = look[key].AsColor();
}

void ReadFloat(const DataNode& look, const char* key, float& out) {
  if (look.Has(key)) out = look[key].AsFloat();
}

DayNight_Manager::Look ReadLook(const DataNode& node) {
  DayNight_Manager::Look look;
  if (node.Has("grade")) look.grade = ColorGrade::Read(node["grade"]);
  if (node.Has("snow")) look.snow = node["snow"].AsBool();
  // A backdrop is read as a set: its presence raises the flag, and the three colours are then read
  // without asking whether they are there.
  if (node.Has("backdrop")) {
    const DataNode b = node["backdrop"];
    look.ownBackdrop = true;
    look.backdropTop = b["top"].AsColor();
    look.backdropMiddle = b["middle"].AsColor();
    look.backdropBottom = b["bottom"].AsColor();
  }
  ReadColor(node, "boardTint", look.boardTint);
  ReadColor(node, "cubeTint", look.cubeTint);
  if (node.Has("fog")) {
    const DataNode f = node["fog"];
    look.fog = true;
    look.fogColor = f["color"].AsColor();
    look.fogStart = f["start"].AsFloat();
    look.fogEnd = f["end"].AsFloat();
    // The fog needs some depth: 10 to 40 passes, while 10 to 10 throws.
    if (look.fogEnd <= look.fogStart) throw DataError(f["end"].Describe() + " must lie beyond the start");
  }
  ReadColor(node, "lightColor", look.lightColor);
  ReadFloat(node, "lightIntensity", look.lightIntensity);
  ReadColor(node, "ambientSky", look.ambientSky);
  ReadColor(node, "ambientGround", look.ambientGround);
  ReadColor(node, "labelColor", look.labelColor);
  ReadColor(node, "barFrameColor", look.barFrameColor);
  return look;
}
}  // namespace

void DayNightTable::Load(const std::string& path, DayNight_Manager& target) {
  const DataNode looks = DataNode::LoadFile(path)["dayNight"];
  target.dayLook = ReadLook(looks["day"]);
  target.nightLook = ReadLook(looks["night"]);
  // Cleared before the early return, so worlds from an earlier load do not outlast a file that
  // lists none.
  target.worldLooks.clear();
  if (!looks.Has("worlds")) return;
  const DataNode worlds = looks["worlds"];
  for (const std::string& name : worlds.Keys()) target.worldLooks[name] = ReadLook(worlds[name]);
}
