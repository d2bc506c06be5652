#include "scene/StoreObjects.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "config/TuningValue.h"
#include "platform/core/DataNode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelFile.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/SceneActions.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiMaterial.h"
#include "platform/ui/UiSceneData.h"
#include "presentation/prviewobjectRotate.h"
#include "scene/ScreenComponents.h"
#include "scene/SpriteFiles.h"
#include "scene/ThemeTable.h"
#include "scene/UiBuilder.h"
#include "store/Character_Item.h"
#include "store/Character_Item_Locked.h"
#include "store/Character_cls_New.h"
#include "store/CarouselModelFit.h"
#include "store/Characters_cls.h"
#include "store/Gift_Manager.h"
#include "store/Theme_cls_new.h"
#include "store/Vehicle_Manager.h"
#include "store/ch_button.h"
#include "store/StoreTabs.h"
#include "store/ThemeThumbnail.h"
#include "store/ch_element.h"
#include "ui/KelGlobal.h"
#include "ui/Kel_Events.h"

namespace {
// A retention gift falls due within ten years of the install.
constexpr double kMostGiftHours = 10 * 365 * 24.0;

// A price or a count of videos: 0 when the entry has none; one below 0 or not a number is
// refused (logged) and 0 kept.
float SceneAmount(const DataNode& d, const char* key) {
  return d.Has(key) ? TuningValue::Amount(d[key].AsFloat(), 0.0f, d[key].Describe()) : 0.0f;
}
int32_t SceneCount(const DataNode& d, const char* key) {
  return d.Has(key) ? TuningValue::Amount(d[key].AsInt(), int32_t{0}, d[key].Describe()) : 0;
}
using Role = UiBuilder::Role;
using BUTTON_TYPE = ch_button::BUTTON_TYPE;

// A card's inner margin, its action button's height and the name's line.
constexpr float kCardMargin = 16;
constexpr float kActionHeight = 120;
constexpr float kNameHeight = 52;
// An action's label and play icon: smaller than a full-size pill's, so that "3 LEFT" beside
// its icon, or a price beside its coin, fits across the card.
constexpr float kActionFont = 44;
constexpr float kActionIcon = 50;
// The calm slate of what is still locked, and of the tab not in use.
const Color kLockedFace = Color::FromBytes(0xE3, 0xE8, 0xF1);
const Color kLockedEdge = Color::FromBytes(0xC2, 0xCB, 0xDA);
const Color kLockedInk = Color::FromBytes(0x6B, 0x78, 0x94);
const Color kLockedBadge = Color::FromBytes(0x7C, 0x89, 0xA3);

// The defaults hold when the store file has no "grid". The cell sets the size of a card and the
// height of a row; the column pitch comes from the view's width instead.
struct GridLayout {
  int perRow = 3;
  Vector2 cell{270, 360};
};

// The position of the matching name is cast straight to the enum, so the name list must follow the
// enum's order, counting from 0 without gaps. The match is exact, including case.
template <class E>
E ParseName(const DataNode& node, const std::vector<std::string>& names) {
  const std::string& text = node.AsString();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == text) return static_cast<E>(i);
  throw DataError(node.Describe() + ": no member named '" + text + "'");
}

// The store icon `file` as a sprite named after it, or an empty name (a plain card stands in)
// when the file is missing or unreadable; either way the path is logged once.
std::string IconSprite(const std::string& file) {
  static std::set<std::string> reported;
  const std::string path = Paths::assetsPath() + "/icons/" + file + ".png";
  if (Texture::Has(file)) return file;
  if (std::filesystem::is_regular_file(path)) {
    Texture::RegisterFile(file, path, {1024, Texture::Wrap::Clamp, Texture::Filter::Trilinear, "a plain card stands in"});
    return file;
  }
  if (reported.insert(path).second) Log::Warning("Store icon " + path + " (missing); a plain picture stands in");
  return {};
}

// The label at the card's action size; a play icon and the label sit centred together, the icon
// first (the label's width estimated from its letters, as the pill's own layout does).
void FitActionLabel(GameObject& button, const std::string& label) {
  auto* text = button.transform().Find("Label")->gameObject().GetComponent<Text>();
  text->fontSize = kActionFont;
  Transform* icon = button.transform().Find("Icon");
  if (!icon) return;
  constexpr float kGap = 10;
  const float textWidth = static_cast<float>(label.size()) * kActionFont * 0.55f;
  const float left = -(kActionIcon + kGap + textWidth) * 0.5f;
  auto* iconRect = icon->gameObject().GetComponent<RectTransform>();
  iconRect->sizeDelta = {kActionIcon, kActionIcon};
  iconRect->SetAnchoredPosition({left + kActionIcon * 0.5f, 4});
  const float textCentre = left + kActionIcon + kGap + textWidth * 0.5f;
  text->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({textCentre, 4});
}

// One action button of a card; its press goes to the card's entry by kind.
GameObject& MakeAction(Scene& scene, GameObject& card, ch_element& e, const char* name, BUTTON_TYPE type, Role role,
                       const std::string& label, float width) {
  // Video buttons carry the play icon of paid actions.
  const bool video = type == BUTTON_TYPE::VIDEO;
  GameObject& b = UiBuilder::MakePillButton(scene, card, name, {0.5f, 0}, {0, kCardMargin + kActionHeight * 0.5f},
                                            {width, kActionHeight}, role, video ? "3 LEFT" : label, Icon::Shape::Play,
                                            video);
  FitActionLabel(b, video ? "3 LEFT" : label);
  auto& click = b.AddComponent<ch_button>();
  click.btn_type = type;
  click.parentElement = &e;
  b.GetComponent<Button>()->onClick.Add([&scene, h = click.handle()] {
    if (auto* c = scene.Get<ch_button>(h)) c->OnClick();
  });
  return b;
}

// A button's label rich text (the coin sprite), in place of the plain one.
Label* RichLabel(Scene& scene, GameObject& button, const char* name) {
  Transform* plain = button.transform().Find("Label");
  const Vector2 size = plain->gameObject().GetComponent<RectTransform>()->sizeDelta;
  const Text* style = plain->gameObject().GetComponent<Text>();
  auto& rich = UiBuilder::MakeRect(scene, button, name, {0.5f, 0.5f}, {0, 4}, size).AddComponent<RichText>();
  rich.fontSize = style->fontSize;
  rich.color = style->color;
  // A price reads like the other buttons' labels: the display face with its outline.
  rich.font = style->font;
  rich.outlineWidth = style->outlineWidth;
  rich.outlineColor = style->outlineColor;
  plain->gameObject().SetActive(false);
  return &rich;
}

// The requirement of a level or high-score entry: a quiet slate pill with a lock before its
// text, so that it reads as "not yet" rather than as an error.
void CalmLocked(Scene& scene, GameObject& button) {
  auto* face = button.GetComponent<Image>();
  face->color = kLockedFace;
  face->edgeColor = kLockedEdge;
  const Vector2 size = button.GetComponent<RectTransform>()->sizeDelta;
  Transform* label = button.transform().Find("Label");
  auto* text = label->gameObject().GetComponent<Text>();
  text->color = kLockedInk;
  text->outlineWidth = 0;
  // A quieter size than an action's, so that "10 LEVELS" fits beside the lock.
  text->fontSize = size.y * 0.3f;
  const float lock = size.y * 0.36f;
  label->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({lock * 0.55f, 4});
  Image& icon = UiBuilder::MakeImage(scene, button, "Lock", {0, 0.5f}, {lock * 0.5f + 22, 4}, {lock, lock}, kLockedInk);
  icon.sprite = SpriteFiles::Asset("sprites/Lock.png", "The store's lock");
}

// The small lock on the picture of an entry still to be earned, in the corner across from
// the tick.
GameObject& LockBadge(Scene& scene, GameObject& card) {
  Image& badge = UiBuilder::MakeImage(scene, card, "LockBadge", {0, 1}, {34, -34}, {64, 64}, kLockedBadge, 32);
  badge.shadow = true;
  Image& icon = UiBuilder::MakeImage(scene, badge.gameObject(), "Icon", {0.5f, 0.5f}, {0, 2}, {36, 36}, Color::white());
  icon.sprite = SpriteFiles::Asset("sprites/Lock.png", "The store's lock");
  badge.gameObject().SetActive(false);
  return badge.gameObject();
}

// Renames the button's own label and returns it. Afterwards a search for "Label" on this button
// finds nothing, so call it once per button, and not together with RichLabel.
Label* NamedLabel(GameObject& button, const char* name) {
  Transform* label = button.transform().Find("Label");
  label->gameObject().name = name;
  return label->gameObject().GetComponent<Label>();
}

// The carousel's unlock kinds have no level unlock: a level character waits there like a
// social one, with no button, until the store grid unlocks it.
Character_Item::UNLOCKTYPE CarouselUnlock(ch_element::UNLOCKTYPE type) {
  using U = ch_element::UNLOCKTYPE;
  using C = Character_Item::UNLOCKTYPE;
  switch (type) {
    case U::COINS:
      return C::COINS;
    case U::VIDEOS:
      return C::VIDEOS;
    case U::FREE:
      return C::FREE;
    case U::RETENTION:
      return C::RETENTION;
    case U::DELETED:
      return C::DELETED;
    case U::DISTANCE:
    case U::SOCIAL:
      return C::SOCIAL;
  }
  // Reached only by a value that matches none of the cases.
  return C::SOCIAL;
}

// A theme's picture as the board shows it once chosen: its backdrop's sky (two stops) behind the
// board plate on its walls, with a heart of filled cubes and a few loose ones on the plate.
void ThemePicture(Scene& scene, Image& picture, int k, float side) {
  static const DataNode table = DataNode::LoadFile(ThemeTable::DefaultPath());
  const ThemeThumbnail::Look look = ThemeThumbnail::Of(table, static_cast<size_t>(k));
  picture.sprite.clear();
  picture.color = look.skyMiddle;
  GameObject& at = picture.gameObject();
  const auto layer = [&](const char* name, const char* file, Vector2 pos, float size, Color color) {
    Image& img = UiBuilder::MakeImage(scene, at, name, {0.5f, 1}, {pos.x * side, -pos.y * side}, {size * side, size * side},
                                      color);
    img.sprite = SpriteFiles::Asset(std::string("sprites/") + file, "A theme's picture");
    return &img;
  };
  layer("Sky", "ThemeSkyTop.png", {0, 0.5f}, 1, look.skyTop);
  layer("Wall", "ThemeWall.png", {0, 0.5f}, 1, look.wall);
  layer("Plate", "ThemePlate.png", {0, 0.5f}, 1, look.board);
  layer("Picture", "ThemeCubes.png", {0, 0.7f}, 0.56f, look.cube);
  constexpr Vector2 kLoose[] = {{-0.33f, 0.86f}, {0.34f, 0.84f}, {-0.25f, 0.57f}};
  for (const Vector2 at2 : kLoose) layer("Cube", "ThemeCube.png", at2, 0.075f, look.cube);
}

// The plain picture of an entry without its icon: a colour per kind of character.
Color StandInColor(ch_element::CHARTYPE kind) {
  static const Color colors[] = {Color::FromBytes(0xFF, 0x7F, 0x6B), Color::FromBytes(0x5B, 0xB8, 0xF5),
                                 Color::FromBytes(0xB0, 0x8C, 0xF0), Color::FromBytes(0xFF, 0xB8, 0x3D),
                                 Color::FromBytes(0x46, 0xC8, 0x9A), Color::FromBytes(0xF2, 0x6C, 0xA7)};
  // The remainder keeps the index inside the table: with six colours, kind 6 gets the first one
  // again.
  return colors[static_cast<size_t>(kind) % std::size(colors)];
}

ch_element& MakeCard(Scene& scene, GameObject& content, const DataNode& d, int k, ch_element::_STORETYPE kind,
                     const GridLayout& grid, float width) {
  ScreenComponents::CheckKeys(d, {"unlock_Type", "char_type", "videos", "coins", "distance", "name"});
  const float pitchX = width / static_cast<float>(grid.perRow);
  const Vector2 at{pitchX * (static_cast<float>(k % grid.perRow) + 0.5f),
                   -grid.cell.y * (static_cast<float>(k / grid.perRow) + 0.5f)};
  Image& card = UiBuilder::MakeImage(scene, content, std::to_string(k), {0, 1}, at,
                                     {grid.cell.x - 20, grid.cell.y - 24}, Color::FromBytes(0xF4, 0xF6, 0xFB), 34);
  card.edgeDepth = 8;
  card.edgeColor = Color::FromBytes(0xD5, 0xDB, 0xE8);
  GameObject& obj = card.gameObject();
  auto& e = obj.AddComponent<ch_element>();
  e.storeype = kind;
  e.Index = k;
  e.unlock_Type = ParseName<ch_element::UNLOCKTYPE>(d["unlock_Type"], ch_element::UnlockTypeNames());
  e.char_type = ParseName<ch_element::CHARTYPE>(d["char_type"], ch_element::CharTypeNames());
  e.REQUIRED_VIDEO_AMOUNT = SceneCount(d, "videos");
  e.REQUIRED_COIN_AMOUNT = SceneAmount(d, "coins");
  e.REQUIRED_DISTANCE_AMOUNT = d.Has("distance") ? d["distance"].AsFloat() : 0;

  const bool character = kind == ch_element::_STORETYPE::CHARACTER;
  const std::string sprite = character ? IconSprite("character_" + std::to_string(k)) : std::string();
  // From the top: the picture, the name on a line of its own, the action button at the foot.
  const float cardHeight = grid.cell.y - 24;
  const float side = std::min(grid.cell.x - 80, cardHeight - 2 * kCardMargin - kActionHeight - kNameHeight - 12);
  const float pictureY = -kCardMargin - side * 0.5f;
  Image& picture = UiBuilder::MakeImage(scene, obj, "ch_Image", {0.5f, 1}, {0, pictureY}, {side, side},
                                        sprite.empty() ? StandInColor(e.char_type) : Color::white(), 26);
  picture.sprite = sprite;
  e.ch_Image = &picture;
  if (!character) ThemePicture(scene, picture, k, side);
  if (d.Has("name")) {
    Text& name = UiBuilder::MakeText(scene, obj, "Name", {0.5f, 1}, {0, -kCardMargin - side - 4 - kNameHeight * 0.5f},
                                     {grid.cell.x - 40, kNameHeight}, d["name"].AsString(), 36, UiBuilder::InkColor());
    name.font = Label::Font::Display;
  }
  e.ch_lock = &UiBuilder::MakeIcon(scene, obj, "ch_Lock", {0.5f, 1}, {0, pictureY}, {90, 90}, Icon::Shape::Slash,
                                   Color::white())
                   .gameObject();
  e.lock_badge = &LockBadge(scene, obj);
  e.ch_lock->SetActive(false);
  GameObject& tick = UiBuilder::MakeImage(scene, obj, "Selected", {1, 1}, {-34, -34}, {72, 72},
                                          UiBuilder::ColorsOf(Role::Main).face, 36)
                         .gameObject();
  UiBuilder::MakeIcon(scene, tick, "Icon", {0.5f, 0.5f}, {0, 0}, {44, 44}, Icon::Shape::Check, Color::white());
  e.selected_mark = &tick;

  const float w = grid.cell.x - 50;
  e.video_btn = &MakeAction(scene, obj, e, "UIB - btn_ch_Video", BUTTON_TYPE::VIDEO, Role::Video, "", w);
  e.lbl_require_video = NamedLabel(*e.video_btn, "LBL_Video_Amount");
  e.select_btn = &MakeAction(scene, obj, e, "UIB - btn__ch_Select", BUTTON_TYPE::SELECT, Role::Main, "USE", w);
  e.coin_btn = &MakeAction(scene, obj, e, "UIB - btn_ch_Coins", BUTTON_TYPE::COIN, Role::Neutral, "", w);
  e.lbl_require_coin = RichLabel(scene, *e.coin_btn, "LBL_Coin_Amount");
  e.distance_btn = &MakeAction(scene, obj, e, "UIB - btn_ch_Distance", BUTTON_TYPE::DISTANCE, Role::Neutral, "", w);
  CalmLocked(scene, *e.distance_btn);
  e.lbl_require_distance = NamedLabel(*e.distance_btn, "LBL_Distance_Amount");
  e.HideButtons();
  return e;
}

// The model of character `k` as the scooper carries it (the same mesh), or a plain block when
// the scooper has no model of that number.
std::shared_ptr<Mesh> CarouselMesh(const Vehicle_Manager* vehicles, size_t k) {
  // Each step can fall through to null: no scooper, a number past its list, an empty entry, or a
  // model without a MeshFilter. All of these end at the plain block.
  const GameObject* model = vehicles && k < vehicles->vehicles.size() ? vehicles->vehicles[k] : nullptr;
  const MeshFilter* filter = model ? model->GetComponent<MeshFilter>() : nullptr;
  if (filter && filter->sharedMesh) return filter->sharedMesh;
  // A scene without the scooper (screens alone) says so once, not for every character.
  if (vehicles) Log::Warning("Carousel: the scooper has no model " + std::to_string(k) + "; a plain block stands in");
  return ModelFile::StandIn(1, 1, 1);
}

// A model on the carousel's stage: the zoom parent, under it a flat stand and the turning
// object (three quarters toward the camera), and under that the mesh, centred and sized to
// fit one item.
Transform& MakeCarouselModel(Scene& scene, Transform& stage, std::shared_ptr<Mesh> mesh, int layer, size_t k,
                             const std::shared_ptr<Material>& standLook) {
  GameObject& zoom = scene.CreateObject("Zoom" + std::to_string(k), &stage);
  GameObject& turn = scene.CreateObject("Model", &zoom.transform());
  turn.transform().SetLocalRotation(Quaternion::Euler(0, 150, 0));
  turn.AddComponent<prviewobjectRotate>();
  GameObject& body = scene.CreateObject("Mesh", &turn.transform());
  body.AddComponent<MeshFilter>(mesh);
  auto& renderer = body.AddComponent<MeshRenderer>(std::make_shared<Material>(Shader::Find("Brimfold/Character")));
  renderer.receiveShadows = false;
  GameObject& stand = scene.CreateObject("Stand", &zoom.transform());
  stand.transform().SetLocalScale({CarouselModelFit::kFit, CarouselModelFit::kStand, CarouselModelFit::kFit});
  static const std::shared_ptr<Mesh> block = Mesh::CreateBlock();
  stand.AddComponent<MeshFilter>(block);
  stand.AddComponent<MeshRenderer>(standLook).castShadows = false;
  auto& fit = zoom.AddComponent<CarouselModelFit>();
  fit.mesh = std::move(mesh);
  fit.turn = &turn.transform();
  fit.body = &body.transform();
  fit.stand = &stand.transform();
  for (GameObject* o : {&zoom, &turn, &body, &stand}) o->layer = layer;
  zoom.SetActive(false);  // on the stage once its item shows in the strip; sized then
  return zoom.transform();
}

// The stage the models stand on, away from the board, and the camera that draws them into
// the strip's picture over the window's backdrop.
Transform& MakeCarouselStage(Scene& scene, Characters_cls& carousel, Color backdrop) {
  GameObject& stage = scene.CreateObject("CarouselStage");
  stage.transform().SetPosition({0, -200, 0});
  GameObject& eye = scene.CreateObject("CarouselCamera", &stage.transform());
  auto& cam = eye.AddComponent<Camera>();
  cam.clearFlags = Camera::ClearFlags::SolidColor;
  cam.backgroundColor = {backdrop.r, backdrop.g, backdrop.b, 0};  // clear, with the backdrop's edge colour
  cam.fieldOfView = 30;
  // A mask with the single bit of modelLayer, the same number the models receive as their layer;
  // the two have to stay equal.
  cam.cullingMask = 1 << carousel.modelLayer;
  cam.drawEveryFrame = true;
  // Starts switched off; the carousel gets the pointer below and can turn it on.
  cam.SetEnabled(false);
  carousel.stage = &stage.transform();
  carousel.modelCamera = &cam;
  return stage.transform();
}

// The carousel's strip: a horizontal scroll view with one slot per character, the first on
// the centre line when the strip is at its start, and the characters' models on the stage.
void MakeCarousel(Scene& scene, Characters_cls& carousel, GameObject& view, const DataNode& list) {
  auto* viewRect = view.GetComponent<RectTransform>();
  const Vector2 viewSize = viewRect ? viewRect->sizeDelta : Vector2{1080, 600};
  const float pitch = carousel.itemSpacing;
  const float count = static_cast<float>(list.size());
  auto& strip = view.AddComponent<ScrollView>();
  strip.horizontal = true;
  strip.vertical = false;
  GameObject& content = UiBuilder::MakeRect(scene, view, "Content", {0, 0.5f}, {0, 0},
                                            {viewSize.x + pitch * std::max(0.0f, count - 1), viewSize.y});
  content.GetComponent<RectTransform>()->pivot = {0, 0.5f};
  strip.SetContent(content.GetComponent<RectTransform>());
  Image* picture = view.GetComponent<Image>();
  // The window's backdrop behind the strip, whose colour the models' edges blend toward.
  const Transform* backdrop = view.transform().parent() ? view.transform().parent()->Find("Backdrop") : nullptr;
  const Image* backdropLook = backdrop ? backdrop->gameObject().GetComponent<Image>() : nullptr;
  Transform& stage = MakeCarouselStage(scene, carousel, backdropLook ? backdropLook->color : Color::white());
  if (picture) {
    picture->sprite = Characters_cls::kModelPicture;
    picture->color = Color::white();
  }
  const Vehicle_Manager* vehicles = scene.FindObjectOfType<Vehicle_Manager>();
  if (!vehicles) Log::Warning("Carousel: no scooper in the scene; plain blocks stand in for its models");
  auto standLook = std::make_shared<Material>(Shader::Find("Brimfold/Lit"));
  const float side = std::min(pitch, viewSize.y) * 0.82f;
  for (size_t k = 0; k < list.size(); ++k) {
    const DataNode d = list[k];
    GameObject& slot = UiBuilder::MakeRect(scene, content, std::to_string(k), {0, 0.5f},
                                           {viewSize.x * 0.5f + pitch * static_cast<float>(k), 0}, {side, side});
    slot.AddComponent<Character_Item_Locked>();
    auto& item = slot.AddComponent<Character_Item>();
    item.char_type = static_cast<Character_Item::CHARTYPE>(std::min<int>(
        static_cast<int>(ParseName<ch_element::CHARTYPE>(d["char_type"], ch_element::CharTypeNames())), 4));
    item.unlock_Type =
        CarouselUnlock(ParseName<ch_element::UNLOCKTYPE>(d["unlock_Type"], ch_element::UnlockTypeNames()));
    item.REQUIRED_VIDEO_AMOUNT = SceneCount(d, "videos");
    item.REQUIRED_COIN_AMOUNT = SceneAmount(d, "coins");
    item.zoomTransform = &MakeCarouselModel(scene, stage, CarouselMesh(vehicles, k), carousel.modelLayer, k, standLook);
    if (d.Has("name"))
      item.nameLabel =
          &UiBuilder::MakeHeading(scene, slot, "Name", {0.5f, 0}, {0, -95}, {side, 80}, d["name"].AsString(), 60)
               .transform();
  }
  carousel.carouselParent = &content.transform();
  carousel.carouselView = viewRect;
}

// When "grid" is present, both perRow and cell are read from it; the defaults do not fill in for
// one alone. perRow is raised to at least 1 because the grid code divides by it.
GridLayout ReadLayout(const DataNode& store) {
  GridLayout grid;
  if (store.Has("grid")) {
    grid.perRow = std::max(1, store["grid"]["perRow"].AsInt());
    grid.cell = {store["grid"]["cell"][0].AsFloat(), store["grid"]["cell"][1].AsFloat()};
  }
  return grid;
}

// Shows one tab's parent and hides the other. With no live store window the press does nothing.
void SetTab(bool characters) {
  Character_cls_New* s = Character_cls_New::instance;
  if (!s) return;
  if (s->kel_characterParent) s->kel_characterParent->SetActive(characters);
  if (s->kel_themeParent) s->kel_themeParent->SetActive(!characters);
}
}  // namespace

// Used for both tabs: `themes` picks the list to read and the kind stamped on each card. Returns
// the content's transform, which the managers keep as their scroll view.
Transform* StoreObjects::MakeGrid(Scene& scene, GameObject& view, const DataNode& store, bool themes) {
  const GridLayout grid = ReadLayout(store);
  const DataNode list = store[themes ? "themes" : "characters"];
  const auto kind = themes ? ch_element::_STORETYPE::THEMES : ch_element::_STORETYPE::CHARACTER;
  const RectTransform* viewRect = view.GetComponent<RectTransform>();
  const float width = viewRect ? viewRect->sizeDelta.x : grid.cell.x * static_cast<float>(grid.perRow);
  // Rounds up so that a part-filled row still counts: 7 entries at 3 per row give (7 + 2) / 3 = 3
  // rows, and a content height of 360 * 3 + 40 = 1120.
  const int rows = (static_cast<int>(list.size()) + grid.perRow - 1) / grid.perRow;
  auto& scroll = view.AddComponent<ScrollView>();
  GameObject& content = UiBuilder::MakeRect(scene, view, "Content", {0.5f, 1}, {0, 0},
                                            {width, grid.cell.y * static_cast<float>(rows) + 40});
  // Pivot at the top, matching the anchor, so the content hangs from the view's top edge and
  // extends downward however many rows there are.
  content.GetComponent<RectTransform>()->pivot = {0.5f, 1};
  scroll.SetContent(content.GetComponent<RectTransform>());
  for (size_t k = 0; k < list.size(); ++k) MakeCard(scene, content, list[k], static_cast<int>(k), kind, grid, width);
  return &content.transform();
}

std::string StoreObjects::DefaultPath() { return Paths::assetsPath() + "/scene/store.json"; }

void StoreObjects::RegisterActions() {
  // For calls that need neither the bound object nor the data entry. The functions passed in look
  // up the static instance on each press, so registering before the managers exist is fine.
  const auto bind = [](const char* name, std::function<void()> call) {
    SceneActions::Register(name, [call](GameObject&, const DataNode&) { return call; });
  };
  bind("Character_cls_New.Character_Window_Click", [] {
    if (auto* s = Character_cls_New::instance) s->Character_Window_Click(false);
  });
  bind("Character_cls_New.Close_Click", [] {
    if (auto* s = Character_cls_New::instance) s->Close_Click();
  });
  bind("Character_cls_New.ShowCharacters", [] { SetTab(true); });
  bind("Characters_cls.Character_Window_Click", [] {
    if (auto* c = Characters_cls::instance) c->Character_Window_Click(false);
  });
  bind("Characters_cls.Close_Click", [] {
    if (auto* c = Characters_cls::instance) c->Close_Click();
  });
  bind("Characters_cls.Select_Click", [] {
    if (auto* c = Characters_cls::instance) c->Select_Click();
  });
  bind("Characters_cls.VideoEarn_Click", [] {
    if (auto* c = Characters_cls::instance) c->VideoEarn_Click();
  });
  bind("Characters_cls.Coin_Click", [] {
    if (auto* c = Characters_cls::instance) c->Coin_Click();
  });
  bind("Character_cls_New.ShowThemes", [] { SetTab(false); });
  bind("Gift_Manager.GiftClick", [] {
    if (auto* g = Gift_Manager::instance) g->GiftClick();
  });
}

namespace {
// The retention gifts: the carousel's characters handed out on a schedule from the installation.
void WireGifts(Scene& scene, GameObject& managers, const DataNode& ui, const DataNode& store,
               const Characters_cls& carousel) {
  ScreenComponents::CheckKeys(ui, {"gift_Button", "kel_GiftButton", "gift_Number"});
  auto& gifts = managers.AddComponent<Gift_Manager>();
  gifts.gift_Button = &UiSceneData::ReadObject(scene, ui["gift_Button"]);
  gifts.kel_GiftButton = UiSceneData::ReadWidget<Kel_Events>(scene, ui, "kel_GiftButton");
  gifts.gift_Number = UiSceneData::ReadWidget<Label>(scene, ui, "gift_Number");
  if (!store.Has("gifts")) return;
  const DataNode list = store["gifts"];
  for (size_t i = 0; i < list.size(); ++i) {
    const DataNode g = list[i];
    ScreenComponents::CheckKeys(g, {"character", "hours", "message"});
    Gift_Manager::RETENTION_GIFT gift;
    gift.INDEX = static_cast<int32_t>(i + 1);
    gift.hours = TuningValue::Wait(g["hours"].AsFloat(), gift.hours, kMostGiftHours, g["hours"].Describe());
    gift.days = gift.hours / 24;
    gift.notificatonMessage = g["message"].AsString();
    const int character = static_cast<int>(g["character"].AsFloat());
    // The carousel's items are named by their character's number.
    if (carousel.carouselParent)
      for (Character_Item* item : carousel.carouselParent->gameObject().GetComponentsInChildren<Character_Item>(true))
        if (item->gameObject().name == std::to_string(character)) gift.giftItem = item;
    if (!gift.giftItem)
      throw DataError(g["character"].Describe() + ": the carousel has no character " + std::to_string(character));
    gifts.retention_gift.push_back(gift);
  }
}

// The tab in use keeps its button's own look; the other one takes the quiet slate.
void WireTabs(Scene& scene, GameObject& managers, const DataNode& ui, GameObject& themesGrid) {
  ScreenComponents::CheckKeys(ui, {"characters", "themes"});
  auto& tabs = managers.AddComponent<StoreTabs>();
  tabs.charactersTab = &UiSceneData::ReadObject(scene, ui["characters"]);
  tabs.themesTab = &UiSceneData::ReadObject(scene, ui["themes"]);
  tabs.themesGrid = &themesGrid;
  const Image* face = tabs.charactersTab->GetComponent<Image>();
  const Transform* label = tabs.charactersTab->transform().Find("Label");
  const Label* text = label ? label->gameObject().GetComponent<Label>() : nullptr;
  if (!face || !text) throw DataError(ui["characters"].Describe() + ": a tab is a button with its label");
  tabs.selected = {face->color, face->edgeColor, text->color, text->outlineColor, text->outlineWidth};
  tabs.quiet = {kLockedFace, kLockedEdge, kLockedInk, kLockedInk, 0};
}
}  // namespace

void StoreObjects::WireScreens(Scene& scene, const DataNode& data, const std::string& storePath) {
  ScreenComponents::CheckKeys(
      data, {"new_character_Kel", "characterScrollView", "themeScrollView", "kel_characterParent", "kel_themeParent",
             "notifationSprites", "gift", "carousel", "tabs"});
  const DataNode store = DataNode::LoadFile(storePath);
  ScreenComponents::CheckKeys(store, {"grid", "characters", "themes", "gifts"});
  GameObject& managers = scene.CreateObject("StoreManagers");
  auto& characters = managers.AddComponent<Character_cls_New>();
  auto& themes = managers.AddComponent<Theme_cls_new>();
  Kel_Events* window = UiSceneData::ReadWidget<Kel_Events>(scene, data, "new_character_Kel");
  characters.new_character_Kel = window;
  themes.new_character_Kel = window;
  characters.greyScaleMaterial = UiBuilder::MakeGreyScaleMaterial();
  characters.characterScrollView =
      MakeGrid(scene, UiSceneData::ReadObject(scene, data["characterScrollView"]), store, false);
  themes.characterScrollView = MakeGrid(scene, UiSceneData::ReadObject(scene, data["themeScrollView"]), store, true);
  characters.kel_characterParent = &UiSceneData::ReadObject(scene, data["kel_characterParent"]);
  characters.kel_themeParent = &UiSceneData::ReadObject(scene, data["kel_themeParent"]);
  auto& carousel = managers.AddComponent<Characters_cls>();
  if (data.Has("carousel")) {
    const DataNode c = data["carousel"];
    ScreenComponents::CheckKeys(c, {"IS_FEATURE_ENABLED", "character_Kel", "strip", "itemSpacing", "select_Btn",
                                    "req_Video_Btn", "req_Coin_Btn", "req_Video_lbl", "req_Coin_lbl"});
    carousel.IS_FEATURE_ENABLED = c.BoolOr("IS_FEATURE_ENABLED", false);
    carousel.itemSpacing = static_cast<float>(c.NumberOr("itemSpacing", carousel.itemSpacing));
    carousel.character_Kel = UiSceneData::ReadWidget<Kel_Events>(scene, c, "character_Kel");
    carousel.select_Btn = &UiSceneData::ReadObject(scene, c["select_Btn"]);
    carousel.req_Video_Btn = &UiSceneData::ReadObject(scene, c["req_Video_Btn"]);
    carousel.req_Coin_Btn = &UiSceneData::ReadObject(scene, c["req_Coin_Btn"]);
    carousel.req_Video_lbl = UiSceneData::ReadWidget<Label>(scene, c, "req_Video_lbl");
    carousel.req_Coin_lbl = UiSceneData::ReadWidget<Label>(scene, c, "req_Coin_lbl");
    MakeCarousel(scene, carousel, UiSceneData::ReadObject(scene, c["strip"]), store["characters"]);
  }
  if (data.Has("gift")) WireGifts(scene, managers, data["gift"], store, carousel);
  if (data.Has("tabs")) WireTabs(scene, managers, data["tabs"], *characters.kel_themeParent);
  const DataNode badges = data["notifationSprites"];
  for (size_t i = 0; i < badges.size(); ++i)
    characters.notifationSprites.push_back(&UiSceneData::ReadObject(scene, badges[i]));
}
