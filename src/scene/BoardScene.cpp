#include "scene/BoardScene.h"

#include <memory>
#include <string>

#include "control/BoardFraming.h"
#include "flow/FillProgress.h"
#include "level/BoardLayers.h"
#include "level/Cell.h"
#include "level/Level_Creator.h"
#include "level/ShapeBuilder.h"
#include "level/Stats.h"
#include "level/boundary.h"
#include "level/movingCube.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "presentation/CoinSpin.h"
#include "presentation/DayNight_Manager.h"
#include "presentation/EffectPresets.h"
#include "presentation/GradientVerts.h"
#include "presentation/Snowfall.h"
#include "presentation/ThemeManager.h"
#include "scene/CatalogueTable.h"
#include "scene/DayNightTable.h"
#include "scene/EconomyObjects.h"
#include "scene/ThemeTable.h"

namespace {
GameObject& Child(Scene& scene, const std::string& name, GameObject& parent, Vector3 localPos = {}) {
  GameObject& obj = scene.CreateObject(name, &parent.transform());
  obj.transform().SetLocalPosition(localPos);
  return obj;
}

std::shared_ptr<Material> MakeMaterial(const std::string& shader, const std::string& name, Color color) {
  auto m = std::make_shared<Material>(Shader::Find(shader));
  m->name = name;
  m->SetColor("_Color", color);
  return m;
}

void Draw(GameObject& obj, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material) {
  obj.AddComponent<MeshFilter>(mesh);
  obj.AddComponent<MeshRenderer>(material);
}

// The camera looks down at the board from in front of the picture, the light comes from
// behind the camera's left shoulder.
Light& AddCameraAndLight(Scene& scene) {
  GameObject& cam = scene.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().SetPosition({0, 34, -27});
  cam.transform().LookAt({0, 0, -1});
  Camera& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = 60;
  camera.clearFlags = Camera::ClearFlags::Background;
  GameObject& sun = scene.CreateObject("Directional Light");
  sun.transform().SetEulerAngles({55, -35, 0});
  return sun.AddComponent<Light>();
}
}  // namespace

void BoardScene::Build(Scene& scene) {
  const std::shared_ptr<Mesh> block = Mesh::CreateBlock();
  const std::shared_ptr<Mesh> quad = Mesh::CreateQuad();

  // The lock table goes first: it keys the encrypted settings the level builder reads.
  GameObject& managers = scene.CreateObject("LevelManagers");
  managers.AddComponent<Stats>();

  // Themes and materials before the level builder, whose start applies a theme.
  ThemeManager& themes = managers.AddComponent<ThemeManager>();
  ThemeTable::Load(ThemeTable::DefaultPath(), themes);
  themes.movingCube_Mat = MakeMaterial("Brimfold/Lit", "MovingCube", Color::white());
  themes.movingCubeOutline_Mat = MakeMaterial("Brimfold/Rim", "MovingCubeOutline", Color::white());
  themes.movingCubeOutline_Mat->SetColor("_RimColor", Color(1, 0.85f, 0.2f, 1));
  themes.emptyCube_Mat = MakeMaterial("Brimfold/Lit", "EmptyCubeFilled", Color::white());
  themes.emptyCubeFlash_Mat = MakeMaterial("Brimfold/Unlit", "EmptyCubeFlash", Color(1, 1, 1, 0.6f));
  themes.emptyCubeFlash_Mat->SetRenderQueue(3000);
  themes.topbase_outer = MakeMaterial("Brimfold/Gradient", "TopBaseOuter", Color::white());
  RenderSettings::backgroundMaterial = themes.topbase_outer;
  // The board's cells, walls and floor take the theme's board colour when a level is set up.
  themes.board_Mat = MakeMaterial("Brimfold/Lit", "SolidCell", Color::white());
  themes.boardWall_Mat = MakeMaterial("Brimfold/Lit", "Wall", Color::white());
  DayNight_Manager& dayNight = managers.AddComponent<DayNight_Manager>();
  DayNightTable::Load(ThemeTable::DefaultPath(), dayNight);
  // Snow for the worlds whose look lets it fall; the look switches it on and off.
  GameObject& snow = scene.CreateObject("Snowfall");
  EffectPresets::Load().Apply("Snowfall", snow.AddComponent<ParticleSystem>());
  snow.AddComponent<Snowfall>();
  snow.SetActive(false);
  dayNight.snowfall = snow.handle();

  // Cylinders of unit cubes: eight to a ring of radius 1.9 just clear each other at their
  // inner edges, and three such cylinders stand side by side 5 apart without touching.
  ShapeBuilder& shapes = managers.AddComponent<ShapeBuilder>();
  shapes.CIRCLE_CUBES_PER_FLOOR = 8;
  shapes.CIRCLE_MAX_RADIUS = 1.9f;
  shapes.CIRCLE_MAX_CIRCLES = 3;
  Level_Creator& lc = managers.AddComponent<Level_Creator>();
  // Counts the fills; the flow controller wires its links when it joins the scene.
  managers.AddComponent<FillProgress>();
  // The camera frames each new board before its pile stands on it.
  lc.onBoardBuilt = [&lc] {
    // Each world shows in its own look, whichever way its board was reached.
    if (DayNight_Manager* looks = DayNight_Manager::instance) looks->SetWorld(LevelCatalogue::WorldName(lc.worldtype));
    if (Camera* camera = Camera::main())
      if (auto* framing = camera->GetComponent<BoardFraming>()) {
        Vector3 min, max;
        lc.board.WorldBox(min, max);
        framing->Frame(min, max);
      }
    lc.SpwanMovingCubes();
  };
  BoardBuilder& builder = lc.board;
  CatalogueTable::Load(CatalogueTable::DefaultPath(), lc.catalogue);
  builder.floorTile_Mat = MakeMaterial("Brimfold/Unlit", "FloorTile", Color::white());
  builder.floorTile_Mat->SetMainTexture(
      Texture::CreateGridTile(32, 1, Color(0.93f, 0.93f, 0.95f, 1), Color(0.78f, 0.79f, 0.83f, 1)));
  themes.boardFloor_Mat = builder.floorTile_Mat;
  builder.overlay_Mat = MakeMaterial("Brimfold/Unlit", "Overlay", Color(1, 1, 1, 0));
  builder.overlay_Mat->SetRenderQueue(3000);

  // --- the board ---------------------------------------------------------------
  GameObject& board = scene.CreateObject("Level");
  builder.levelParent = &board;
  builder.solidCubeParent = &Child(scene, "SolidCubes", board);
  builder.emptyCubeParent = &Child(scene, "EmptyCubes", board, {0, -1, 0});
  builder.emptyCube_Fall_Parent = &Child(scene, "EmptyCubesFall", board);
  builder.coinParent = &Child(scene, "Coins", board);
  // The pile stands on the board: its cubes rest on the cells, whose tops are at 0.505.
  builder.GeneratedCubeParent = &Child(scene, "GeneratedCubes", board, {0, 0.51f, 0});

  GameObject& spawns = Child(scene, "CoinSpawnPoints", board);
  builder.coinSpwanParent = &spawns;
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
  builder.boundyRef = &bounds;
  const std::shared_ptr<Material>& wallLook = themes.boardWall_Mat;
  // Each wall is laid out centred on the board's edge; its box is shifted outwards by half
  // its thickness so the inner face stands on the edge and no cell is covered. The walls
  // stop the scooper only: loose cubes pass them and fall off the board. The collider is
  // tall enough that the scooper never climbs it; the visible part is a narrow trim (laid
  // out by the boundary) so a cube tipping past it reads as falling off.
  BoardLayers::Apply();
  const std::pair<GameObject*, Vector3> outwards[] = {{bounds.leftObj, {-1, 0, 0}},
                                                      {bounds.rightObj, {1, 0, 0}},
                                                      {bounds.topObj, {0, 0, 1}},
                                                      {bounds.bottomObj, {0, 0, -1}}};
  for (const auto& [wall, out] : outwards) {
    wall->layer = BoardLayers::kScooperWall;
    BoxCollider& box = wall->AddComponent<BoxCollider>();
    box.SetSize({1, 6, 1});
    box.SetCenter(out * 0.5f + Vector3{0, 2.5f, 0});
    Draw(Child(scene, boundary::kRimName, *wall), block, wallLook);
  }

  // The floor grid lies under the holes: an open hole shows one grid square at its bottom.
  GameObject& grid = Child(scene, "FloorGrid", board, {0, -0.98f, 0});
  builder.baseGrid_Square = &Child(scene, "Square", grid);
  builder.baseGrid_Square->transform().SetLocalEulerAngles({90, 0, 0});
  Draw(*builder.baseGrid_Square, quad, builder.floorTile_Mat);
  builder.baseGrid_Solid = &Child(scene, "BasePlate", grid, {0, -0.02f, 0});
  builder.baseGrid_Solid->transform().SetLocalEulerAngles({90, 0, 0});
  Draw(*builder.baseGrid_Solid, quad, themes.boardWall_Mat);
  builder.baseOverlay = &Child(scene, "Overlay", grid, {0, 1.5f, 0});
  builder.baseOverlay->transform().SetLocalEulerAngles({90, 0, 0});
  Draw(*builder.baseOverlay, quad, builder.overlay_Mat);
  // Catch volume: a loose cube that falls off the board lands in it and is put back.
  GameObject& catchVolume = Child(scene, "baseTrigger", board, {0, -6, 0});
  catchVolume.transform().SetLocalScale({200, 1, 200});
  catchVolume.AddComponent<BoxCollider>().SetIsTrigger(true);

  // --- templates, parked out of sight ---------------------------------------------
  GameObject& holder = scene.CreateObject("Templates");
  builder.templateHolder = &holder;
  GameObject& solid = Child(scene, "SolidCell", holder);
  Draw(solid, block, themes.board_Mat);
  solid.AddComponent<Cell>().celltype = Cell::_CELLTYPE::SOLID;
  builder.solidCell_3D = &solid;
  GameObject& hole = Child(scene, "EmptyCell", holder);
  hole.tag = "EmptyCube";
  Draw(hole, block, themes.emptyCube_Mat);
  // The hole's trigger reaches just above the floor, so a cube pushed across an open hole
  // touches it and drops in instead of sliding over the gap on its edges; it is a little
  // narrower than the cell, so a cube passing on the next cell does not.
  BoxCollider& holeTrigger = hole.AddComponent<BoxCollider>();
  holeTrigger.SetIsTrigger(true);
  holeTrigger.SetSize({0.8f, 2.3f, 0.8f});
  // The floor of a filled hole, level with the board's cells (the holes sit half a cell
  // lower); switched on when its cube is in.
  BoxCollider& holeFloor = hole.AddComponent<BoxCollider>();
  holeFloor.SetCenter({0, 0.5f, 0});
  holeFloor.SetEnabled(false);
  // The body stays off until the finished picture breaks apart: an unbodied trigger is
  // static scenery, which keeps a board of hundreds of holes cheap for the physics.
  Rigidbody& holeBody = hole.AddComponent<Rigidbody>();
  holeBody.SetIsKinematic(true);
  holeBody.SetEnabled(false);
  hole.AddComponent<Cell>().celltype = Cell::_CELLTYPE::EMPTY;
  hole.AddComponent<GradientVerts>();
  builder.EmptyCell_3D = &hole;
  // Cell templates stay off; the builder poses each copy before switching it on.
  solid.SetActive(false);
  hole.SetActive(false);
  // A coin: a gold face on a darker rim, turning slowly with a glint across it now and then.
  const std::shared_ptr<Material> gold = MakeMaterial("Brimfold/Lit", "Coin", Color::FromBytes(0xFF, 0xC8, 0x3D));
  const std::shared_ptr<Material> rim = MakeMaterial("Brimfold/Lit", "CoinRim", Color::FromBytes(0xE0, 0x9B, 0x00));
  const std::shared_ptr<Material> glint = MakeMaterial("Brimfold/Unlit", "CoinGlint", Color(1, 1, 0.93f, 1));
  // The sparkle of a coin picked up; each pickup plays a copy, which removes itself.
  GameObject& sparkle = Child(scene, "CoinPickup", holder);
  EffectPresets::Load().Apply("CoinPickup", sparkle.AddComponent<ParticleSystem>());
  sparkle.SetActive(false);
  for (const char* name : {"Coin", "CoinClassic"}) {
    GameObject& coin = Child(scene, name, holder);
    coin.tag = "Coin";
    BoxCollider& pickup = coin.AddComponent<BoxCollider>();
    pickup.SetIsTrigger(true);
    pickup.SetSize({0.8f, 0.9f, 0.8f});  // reached by the scooper whatever its height
    GameObject& spin = Child(scene, "Spin", coin);
    spin.AddComponent<CoinSpin>();
    const struct {
      const char* part;
      Vector3 scale, at;
      const std::shared_ptr<Material>& look;
    } parts[] = {{"Rim", {0.84f, 0.12f, 0.84f}, {}, rim},
                 {"Face", {0.66f, 0.16f, 0.66f}, {}, gold},
                 {CoinSpin::kGlintName, {0, 0.02f, 0}, {0, 0.085f, 0}, glint}};
    for (const auto& p : parts) {
      GameObject& piece = Child(scene, p.part, spin, p.at);
      piece.transform().SetLocalScale(p.scale);
      Draw(piece, block, p.look);
    }
    EconomyObjects::MakeCollectable(coin, sparkle);
    (std::string(name) == "Coin" ? builder.coinObject_Android : builder.coinObject) = &coin;
  }
  GameObject& cube = Child(scene, "MovingCube", holder);
  cube.layer = BoardLayers::kLooseCube;
  Draw(cube, block, themes.movingCube_Mat);
  cube.AddComponent<BoxCollider>();
  Rigidbody& body = cube.AddComponent<Rigidbody>();
  body.SetMass(0.2f);
  body.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
  cube.AddComponent<Cell>();
  cube.AddComponent<movingCube>();
  builder.movingCube_Template = &cube;

  dayNight.sun = &AddCameraAndLight(scene);
}
