#include "scene/BoardScene.h"

#include <memory>
#include <string>

#include "level/Cell.h"
#include "level/Level_Creator.h"
#include "level/Stats.h"
#include "level/boundary.h"
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Rigidbody.h"
#include "platform/Scene.h"
#include "presentation/DayNight_Manager.h"
#include "presentation/GradientVerts.h"
#include "presentation/ThemeManager.h"
#include "scene/LevelCatalogue.h"
#include "scene/ThemeTable.h"

namespace {
GameObject& Child(Scene& scene, const std::string& name, GameObject& parent, Vector3 localPos = {}) {
  GameObject& obj = scene.CreateObject(name, &parent.transform());
  obj.transform().SetLocalPosition(localPos);
  return obj;
}

std::shared_ptr<Material> CubeMaterial(const std::string& name, Color color) {
  auto m = std::make_shared<Material>("VertexColorLit");
  m->name = name;
  m->DefineColor("_Color", color);
  return m;
}
}  // namespace

void BoardScene::Build(Scene& scene) {
  // The lock table goes first: it keys the encrypted settings the level builder reads.
  GameObject& managers = scene.CreateObject("LevelManagers");
  managers.AddComponent<Stats>();

  // Themes and materials before the level builder, whose start applies a theme.
  ThemeManager& themes = managers.AddComponent<ThemeManager>();
  ThemeTable::Load(ThemeTable::DefaultPath(), themes);
  themes.movingCube_Mat = CubeMaterial("MovingCube", Color::white());
  themes.movingCubeOutline_Mat = CubeMaterial("MovingCubeOutline", Color::black());
  themes.movingCubeOutline_Mat->SetShader("VertexColorOutline");
  themes.emptyCube_Mat = CubeMaterial("EmptyCubeFilled", Color::white());
  themes.emptyCubeFlash_Mat = CubeMaterial("EmptyCubeFlash", Color(1, 1, 1, 0.6f));
  themes.topbase_outer = std::make_shared<Material>("OuterGradient");
  themes.topbase_outer->name = "TopBaseOuter";
  themes.topbase_outer->DefineColor("_ColorTop", Color::white());
  themes.topbase_outer->DefineColor("_ColorMid", Color::white());
  themes.topbase_outer->DefineColor("_Color", Color::white());
  managers.AddComponent<DayNight_Manager>();

  Level_Creator& lc = managers.AddComponent<Level_Creator>();
  LevelCatalogue::Load(LevelCatalogue::DefaultPath(), lc);
  lc.floorTile_Mat = std::make_shared<Material>("FloorGrid");
  lc.floorTile_Mat->name = "FloorTile";
  lc.floorTile_Mat->DefineColor("_Color", Color(0.92f, 0.92f, 0.92f, 1));
  lc.overlay_Mat = std::make_shared<Material>("VertexColorLit");
  lc.overlay_Mat->name = "Overlay";
  lc.overlay_Mat->DefineColor("_Color", Color(1, 1, 1, 0));

  // --- the board ---------------------------------------------------------------
  GameObject& board = scene.CreateObject("Level");
  lc.levelParent = &board;
  lc.solidCubeParent = &Child(scene, "SolidCubes", board);
  lc.emptyCubeParent = &Child(scene, "EmptyCubes", board, {0, -1, 0});
  lc.emptyCube_Fall_Parent = &Child(scene, "EmptyCubesFall", board);
  lc.coinParent = &Child(scene, "Coins", board);
  lc.GeneratedCubeParent = &Child(scene, "GeneratedCubes", board);

  GameObject& spawns = Child(scene, "CoinSpawnPoints", board);
  lc.coinSpwanParent = &spawns;
  const float xs[] = {-7.5f, -3, 3, 7.5f};
  const float zs[] = {-3, 2, 7, 11};
  int index = 0;
  for (float z : zs)
    for (float x : xs) Child(scene, "Point" + std::to_string(index++), spawns, {x, 0.8f, z});

  GameObject& walls = Child(scene, "Walls", board);
  boundary& bounds = walls.AddComponent<boundary>();
  bounds.leftObj = &Child(scene, "Left", walls);
  bounds.rightObj = &Child(scene, "Right", walls);
  bounds.topObj = &Child(scene, "Top", walls);
  bounds.bottomObj = &Child(scene, "Bottom", walls);
  lc.boundyRef = &bounds;

  GameObject& grid = Child(scene, "FloorGrid", board, {0, 0.51f, 0});
  lc.baseGrid_Square = &Child(scene, "Square", grid);
  lc.baseGrid_Square->transform().SetLocalEulerAngles({90, 0, 0});
  lc.baseGrid_Solid = &Child(scene, "BasePlate", board, {0, -0.6f, 0});
  lc.baseGrid_Solid->transform().SetLocalEulerAngles({90, 0, 0});
  lc.baseOverlay = &Child(scene, "Overlay", board, {0, 0.55f, 0});
  // Catch volume: a loose cube that falls off the board lands in it and is put back.
  GameObject& catchVolume = Child(scene, "baseTrigger", board, {0, -6, 0});
  catchVolume.transform().SetLocalScale({200, 1, 200});
  catchVolume.AddComponent<BoxCollider>().SetIsTrigger(true);
  // Each wall is laid out centred on the board's edge; its box is shifted outwards by half
  // its thickness so the inner face stands on the edge and no cell is covered. Tall enough
  // that a pushed pile cannot topple over it.
  const std::pair<GameObject*, Vector3> outwards[] = {
      {bounds.leftObj, {-0.5f, 0, 0}}, {bounds.rightObj, {0.5f, 0, 0}},
      {bounds.topObj, {0, 0, 0.5f}}, {bounds.bottomObj, {0, 0, -0.5f}}};
  for (const auto& [wall, shift] : outwards) {
    BoxCollider& box = wall->AddComponent<BoxCollider>();
    box.SetSize({1, 6, 1});
    box.SetCenter(shift + Vector3{0, 2.5f, 0});
  }

  // --- templates, parked out of sight ---------------------------------------------
  GameObject& holder = scene.CreateObject("Templates");
  lc.templateHolder = &holder;
  GameObject& solid = Child(scene, "SolidCell", holder);
  solid.AddComponent<Cell>().celltype = Cell::_CELLTYPE::SOLID;
  lc.solidCell_3D = &solid;
  GameObject& hole = Child(scene, "EmptyCell", holder);
  hole.tag = "EmptyCube";
  hole.AddComponent<BoxCollider>().SetIsTrigger(true);
  // The body stays off until the finished picture breaks apart: an unbodied trigger is
  // static scenery, which keeps a board of hundreds of holes cheap for the physics.
  Rigidbody& holeBody = hole.AddComponent<Rigidbody>();
  holeBody.SetIsKinematic(true);
  holeBody.SetEnabled(false);
  hole.AddComponent<Cell>().celltype = Cell::_CELLTYPE::EMPTY;
  hole.AddComponent<GradientVerts>();
  lc.EmptyCell_3D = &hole;
  // Cell templates stay off; the builder poses each copy before switching it on.
  solid.SetActive(false);
  hole.SetActive(false);
  for (const char* name : {"Coin", "CoinClassic"}) {
    GameObject& coin = Child(scene, name, holder);
    coin.tag = "Coin";
    coin.transform().SetLocalScale({0.8f, 0.15f, 0.8f});
    BoxCollider& pickup = coin.AddComponent<BoxCollider>();
    pickup.SetIsTrigger(true);
    pickup.SetSize({1, 6, 1});  // reached by the scooper whatever its height
    (std::string(name) == "Coin" ? lc.coinObject_Android : lc.coinObject) = &coin;
  }
  GameObject& cube = Child(scene, "MovingCube", holder);
  cube.AddComponent<BoxCollider>();
  Rigidbody& body = cube.AddComponent<Rigidbody>();
  body.SetMass(0.2f);
  body.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
  cube.AddComponent<Cell>();
  lc.movingCube_Template = &cube;
}
