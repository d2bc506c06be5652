#include "level/BoardBuilder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "level/Cell.h"
#include "level/PictureMap.h"
#include "level/boundary.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialTween.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/GradientVerts.h"
#include "ui/KelGlobal.h"
#include "ui/Kel_Static.h"

void BoardBuilder::PrepareTemplates() {
  for (GameObject* original : {movingCube_Template, coinObject_Android, coinObject})
    if (original) original->SetActive(false);
  if (templateHolder) templateHolder->transform().SetLocalPosition({5000, 5000, 0});
  coinSpwanTranforms.clear();
  if (coinSpwanParent) coinSpwanTranforms = KelGlobal::GetOnlyChildren(coinSpwanParent->transform(), true);
}

std::string BoardBuilder::PicturePath(const std::string& resourcePath) {
  return Paths::assetsPath() + "/Resources/" + resourcePath + ".png";
}

bool BoardBuilder::ReadPicture(const std::string& resourcePath, bool mirrored) {
  return PictureMap::Read(PicturePath(resourcePath), "Level picture", mirrored, true, levelWidth, levelHeight,
                          currentLevelMap, currentColorMap);
}

void BoardBuilder::UseFallbackPicture() {
  // Nothing in the catalogue could be read: one white hole keeps the level playable.
  Log::Error("No level picture could be loaded: building a one-hole board");
  levelWidth = 1;
  levelHeight = 1;
  currentLevelMap.assign(1, std::vector<char>(1, '1'));
  currentColorMap.assign(1, std::vector<Color>(1, Color::white()));
}

void BoardBuilder::ClearObjects(bool withLooseCubes) {
  for (GameObject* parent : {emptyCubeParent, emptyCube_Fall_Parent, solidCubeParent, coinParent})
    if (parent) KelGlobal::DestroyChildren(parent->transform(), true);
  if (withLooseCubes && GeneratedCubeParent) KelGlobal::DestroyChildren(GeneratedCubeParent->transform(), true);
}

void BoardBuilder::GenerateLevel() {
  ResetParents();
  ScaleFloor();

  // Forget the previous board.
  Scene& sc = owner.scene();
  for (ObjectHandle h : childObj)
    if (GameObject* obj = sc.Get(h)) sc.Destroy(*obj);
  emptyCubeList.clear();
  childObj.clear();
  requireCounter = 0;

  if (boundyRef) boundyRef->ApplyBoundary(static_cast<float>(levelWidth), static_cast<float>(levelHeight), cubeScale);
  if (RestyleBoard) RestyleBoard();
  PlaceCoins();
  PlaceCells();
  SortHoles();
}

void BoardBuilder::ResetParents() {
  // The overlay waits hidden for the finishing effect.
  KelGlobal::CustomActive(baseOverlay, false);
  if (emptyCubeParent) {
    emptyCubeParent->transform().SetLocalScale(Vector3::one());
    emptyCubeParent->transform().SetLocalPosition({0, -1, 0});
    emptyCubeParent->transform().SetLocalRotation(Quaternion::identity());
  }
  if (emptyCube_Fall_Parent) emptyCube_Fall_Parent->transform().SetLocalScale(Vector3::one());
  if (overlay_Mat && overlay_Mat->HasProperty("_Color")) MaterialTween::Fade(owner, overlay_Mat, "_Color", 0, 0.01f);
}

void BoardBuilder::WorldBox(Vector3& min, Vector3& max) const {
  min = {1e9f, 1e9f, 1e9f};
  max = {-1e9f, -1e9f, -1e9f};
  if (boundyRef) boundyRef->WorldBox(min, max);
  if (!baseGrid_Solid) return;
  // The plate is a unit quad in its own x–y plane.
  for (int corner = 0; corner < 4; ++corner) {
    const Vector3 p = baseGrid_Solid->transform().TransformPoint({corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, 0});
    min = Vector3::Min(min, p);
    max = Vector3::Max(max, p);
  }
}

void BoardBuilder::ScaleFloor() {
  // The board's scale, and one floor grid square per cell.
  if (levelParent) levelParent->transform().SetLocalScale({cubeScale, cubeScale, cubeScale});
  if (baseGrid_Square) {
    if (Transform* p = baseGrid_Square->transform().parent())
      p->SetLocalScale({static_cast<float>(levelWidth), 1, static_cast<float>(levelHeight)});
    baseGrid_Square->transform().SetLocalScale({cubeScale, cubeScale, 1});
  }
  if (floorTile_Mat)
    floorTile_Mat->SetMainTextureScale({static_cast<float>(levelWidth), static_cast<float>(levelHeight)});
  if (baseGrid_Solid) baseGrid_Solid->transform().SetLocalScale({cubeScale * 1.22f, cubeScale * 1.22f, 1});
}

void BoardBuilder::SortHoles() {
  // A diagonal sweep from (last row, column 0) to (row 0, last column), by the key
  // levelHeight + column − row − 1; a counting sort keeps it linear and holes of one diagonal
  // in the order they were made.
  const auto key = [this](const Cell* hole) {
    return static_cast<size_t>(levelHeight + hole->columnIndex - hole->rowIndex - 1);
  };
  std::vector<size_t> start(static_cast<size_t>(levelWidth + levelHeight), 0);
  for (const Cell* hole : emptyCubeList) ++start[key(hole) + 1];
  for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
  std::vector<Cell*> sorted(emptyCubeList.size());
  for (Cell* hole : emptyCubeList) sorted[start[key(hole)]++] = hole;
  emptyCubeList = std::move(sorted);
}

void BoardBuilder::PlaceCoins() {
  // Shuffle a copy in scene order: shuffling the kept list again would move the coins of
  // a rebuilt level to other points.
  std::vector<Transform*> points = coinSpwanTranforms;
  Kel_Static::ShuffleList(points);
  // Drawn even without spawn points, so the cells see the same random stream either way.
  const int k = Random::Range(6, 13);
  if (!coinObject_Android || !coinParent) return;
  int placed = k;
  if (static_cast<int>(points.size()) < k) {
    placed = static_cast<int>(points.size());
    Log::Warning("Only " + std::to_string(placed) + " coin spawn points for " + std::to_string(k) + " coins");
  }
  Scene& sc = owner.scene();
  for (int i = 0; i < placed; ++i) {
    GameObject& coin = sc.Instantiate(*coinObject_Android, &coinParent->transform());
    coin.name = std::to_string(i);
    coin.SetActive(true);
    coin.transform().SetLocalPosition(points[static_cast<size_t>(i)]->position());
  }
}

namespace {
// Where a template keeps its parts. Copies list their components in the template's order,
// so a board of hundreds of cells finds them by position instead of by type.
struct PartLayout {
  int cell = -1, gradient = -1, renderer = -1, collider = -1, body = -1;
  size_t count = 0;

  explicit PartLayout(const GameObject& original) {
    const auto& list = original.components();
    count = list.size();
    for (size_t i = 0; i < list.size(); ++i) {
      Component* c = list[i].get();
      const int at = static_cast<int>(i);
      if (cell < 0 && dynamic_cast<Cell*>(c)) cell = at;
      if (gradient < 0 && dynamic_cast<GradientVerts*>(c)) gradient = at;
      if (renderer < 0 && dynamic_cast<MeshRenderer*>(c)) renderer = at;
      if (collider < 0 && dynamic_cast<BoxCollider*>(c)) collider = at;
      if (body < 0 && dynamic_cast<Rigidbody*>(c)) body = at;
    }
  }
  template <class T>
  T* Get(const GameObject& copy, int index) const {
    if (index < 0) return nullptr;
    const auto& list = copy.components();
    if (list.size() != count) return copy.GetComponent<T>();  // a part that did not copy
    return static_cast<T*>(list[static_cast<size_t>(index)].get());
  }
};
}  // namespace

void BoardBuilder::PlaceCells() {
  Scene& sc = owner.scene();
  const float halfW = (levelWidth - 1) * 0.5f;
  const float halfH = (levelHeight - 1) * 0.5f;
  // Hole positions are kept to one decimal (halves to even) so neighbours line up exactly.
  auto tenth = [](float v) { return std::nearbyint(v * 10.0f) / 10.0f; };
  // Each copy is posed before it is switched on, so its collider joins the physics world
  // in place rather than on top of every other new cell.
  auto spawn = [&](GameObject& original, const PartLayout& parts, GameObject& parent, float scale,
                   Vector3 position) -> Cell* {
    GameObject& obj = sc.Instantiate(original, &parent.transform());
    obj.SetActive(false);
    obj.transform().SetLocalScale(Vector3::one() * scale);
    obj.transform().SetLocalPosition(position);
    obj.transform().SetLocalRotation(Quaternion::identity());
    Cell* cell = parts.Get<Cell>(obj, parts.cell);
    if (cell) {
      cell->mr = parts.Get<MeshRenderer>(obj, parts.renderer);
      cell->bc = parts.Get<BoxCollider>(obj, parts.collider);
      cell->rb = parts.Get<Rigidbody>(obj, parts.body);
    }
    obj.SetActive(true);
    childObj.push_back(obj.handle());
    return cell;
  };
  const std::optional<PartLayout> solidParts =
      solidCell_3D ? std::optional<PartLayout>(std::in_place, *solidCell_3D) : std::nullopt;
  const std::optional<PartLayout> holeParts =
      EmptyCell_3D ? std::optional<PartLayout>(std::in_place, *EmptyCell_3D) : std::nullopt;
  childObj.reserve(static_cast<size_t>(levelWidth) * static_cast<size_t>(levelHeight));
  for (int r = 0; r < levelHeight; ++r) {
    for (int c = 0; c < levelWidth; ++c) {
      const char kind = currentLevelMap[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (kind == '0' && solidCell_3D && solidCubeParent) {
        Cell* cell = spawn(*solidCell_3D, *solidParts, *solidCubeParent, solidCubeScale, {c - halfW, 0, r - halfH});
        if (cell) {
          cell->rowIndex = r;
          cell->columnIndex = c;
          cell->celltype = Cell::_CELLTYPE::SOLID;
          cell->ApplyPosition();
        }
      } else if (kind == '1' && EmptyCell_3D && emptyCubeParent) {
        Cell* cell = spawn(*EmptyCell_3D, *holeParts, *emptyCubeParent, emptyCubeScale,
                           {tenth(c - halfW), 0.5f, tenth(r - halfH)});
        if (cell && cell->bc) cell->bc->SetEnabled(true);
        if (cell && cell->mr) cell->mr->SetEnabled(false);  // shown once a cube fills it
        if (auto* gradient = cell ? holeParts->Get<GradientVerts>(cell->gameObject(), holeParts->gradient) : nullptr) {
          gradient->top.uppearLeft = currentColorMap[static_cast<size_t>(r)][static_cast<size_t>(c)];
          gradient->DoCopyColor();
          gradient->DoApply();
        }
        ++requireCounter;
        if (cell) {
          cell->celltype = Cell::_CELLTYPE::EMPTY;
          cell->rowIndex = r;
          cell->columnIndex = c;
          cell->ApplyPosition();
          emptyCubeList.push_back(cell);
        }
      }
    }
    PlaceSolidRuns(r, halfW, halfH);
  }
}

void BoardBuilder::PlaceSolidRuns(int r, float halfW, float halfH) {
  // One collider per run of solid cells in a row instead of one per cell: the board feels
  // the same to the cubes and the physics world takes in a few dozen boxes, not hundreds.
  if (!solidCubeParent) return;
  const std::vector<char>& row = currentLevelMap[static_cast<size_t>(r)];
  for (int c = 0; c < levelWidth;) {
    if (row[static_cast<size_t>(c)] != '0') {
      ++c;
      continue;
    }
    const int first = c;
    while (c < levelWidth && row[static_cast<size_t>(c)] == '0') ++c;
    const int length = c - first;
    GameObject& strip = owner.scene().CreateObject("SolidRun", &solidCubeParent->transform());
    strip.SetActive(false);
    strip.transform().SetLocalPosition({first + (length - 1) * 0.5f - halfW, 0, r - halfH});
    BoxCollider& box = strip.AddComponent<BoxCollider>();
    box.SetSize({(length - 1) + solidCubeScale, solidCubeScale, solidCubeScale});
    strip.SetActive(true);
  }
}
