/*
 * Runs a horizontal strip of characters: it loads which are unlocked and which is selected, shows
 * the button that fits the current one, and turns coins or watched videos into unlocks. Awake
 * collects the items and the stored state, Start sorts them and settles the selection, and Update
 * snaps the strip and runs the camera that draws the models. ScS holds the unlock states by
 * position in ch_Items and reaches storage through Write_Achievement_Data, which first merges what
 * the store grid saved under the same keys. currentSelected is the character the buttons act on,
 * ScurrentSelected the one last applied.
 */
#include "store/Characters_cls.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/Test_Manager.h"
#include "config/XML_CONSTANTS.h"
#include "events/GameEvents.h"
#include "localisation/LocalText.h"
#include "platform/core/FieldRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "services/Social_Links.h"
#include "services/iCloud_Manager.h"
#include "store/Character_Item.h"
#include "store/Character_cls_New.h"
#include "store/EntryName.h"
#include "store/StoreGrid.h"
#include "store/Vehicle_Manager.h"
#include "ui/KelGlobal.h"
#include "ui/Kel_Events.h"
#include "ui/UI_Screen_Manager.h"

namespace {
using REWARD_TYPE = Custom_Advertisment::REWARD_TYPE;
using UNLOCKTYPE = Character_Item::UNLOCKTYPE;
// The selection the developer switches force here; past the shipped characters it falls back
// to the default like any selection that names no unlocked character.
constexpr int32_t kTestSelection = 51;
// The strip settles once it glides slower than this (screen pixels a second), closing most of
// the way to the nearest item within a fifth of a second.
constexpr float kSettleSpeed = 300;
constexpr float kSettleRate = 12;
// The models are seen a little from above; half a model's width past the strip's edge a
// model no longer shows.
constexpr float kViewPitch = 12;
constexpr float kModelHalfWidth = 0.5f;

void Show_Native_Rating() {
  if (Social_Links* links = Social_Links::instance) links->Show_Native_Rating();
}
// Every unlocked position goes to the cloud save as "ScS<position>" = "1".
void Write_iCloud_Character_Keys(const std::vector<int32_t>& unlocks) {
  iCloud_Manager* cloud = iCloud_Manager::instance;
  if (!cloud) return;
  // Only unlocked positions are sent, so a character still locked here never overwrites a 1 that
  // the cloud already holds.
  for (size_t k = 0; k < unlocks.size(); ++k)
    if (unlocks[k] == 1) cloud->Write_iCloud_Character_Key("ScS" + std::to_string(k), "1");
}
// Without the cloud service the answer is 0, which Load_iCloud_Progress takes as nothing to copy,
// so local unlocks stay.
int32_t ReadCharacterKey(const std::string& key) {
  iCloud_Manager* cloud = iCloud_Manager::instance;
  return cloud ? cloud->ReadCharacterKey(key) : 0;
}
}  // namespace

void Characters_cls::Awake() {
  if (!IS_FEATURE_ENABLED) return;
  xmlLoaded = XML_CONSTANTS::on_XML_Loaded->Subscribe([this] { on_XML_Update(); });
  rewardComplete = Custom_Advertisment::a_onRewardVideoComplete->Subscribe([this] { Sucessfull_video(); });
  // Class-wide counts of one run start over with the scene.
  totalUnlockedCar = 0;
  Character_Item::lastselectedIndex = -1;
  ch_Items = carouselParent ? carouselParent->gameObject().GetComponentsInChildren<Character_Item>(true)
                            : std::vector<Character_Item*>{};
  character_Count = static_cast<int32_t>(ch_Items.size());
  // ScS gets the size of ch_Items, so an index that At accepts is valid in ScS too. Later code
  // relies on this and reads ScS without a range check of its own.
  ScS.assign(ch_Items.size(), 0);
  ch_keys.assign(ch_Items.size(), 0);
  for (size_t k = 0; k < ch_Items.size(); ++k) {
    ch_Items[k]->GetIndex();
    ch_Items[k]->PlacedIndex = static_cast<int32_t>(k);
    ch_Items[k]->Read_Data();
    ch_keys[k] = ch_Items[k]->Index;
  }
  ReadStoredState();
  ExposeFields();
}

// Also puts currentSelected back on the stored selection, so a character that was only being
// looked at is forgotten.
void Characters_cls::ReadStoredState() {
  Character_cls_New::MergeStoredUnlocks(ScS);
  ScurrentSelected = Character_cls_New::kScurrentSelected.GetOr(DEFAULT_CHAR_INDEX);
  currentSelected = ScurrentSelected;
}

void Characters_cls::on_XML_Update() {
  const XML_CONSTANTS* xml = XML_CONSTANTS::instance;
  if (!IS_FEATURE_ENABLED || !xml) return;
  const auto& list = xml->VARIABLE.characters;
  // Configuration and items are paired by position, not by Index. With 50 items and 48 list
  // entries, the last two items keep the type and prices they had.
  const size_t n = std::min(ch_Items.size(), list.size());
  for (size_t i = 0; i < n; ++i) {
    ch_Items[i]->unlock_Type = list[i].TYPE;
    ch_Items[i]->REQUIRED_VIDEO_AMOUNT = list[i].VIDEO_R;
    ch_Items[i]->REQUIRED_COIN_AMOUNT = list[i].COIN_R;
  }
  Refresh_Character_Stats();
}

void Characters_cls::Start() {
  if (!IS_FEATURE_ENABLED) return;
  // A position is also the key under which an unlock is stored, so the order must come out the
  // same at each launch. The stable sort keeps items with equal Index in the order they were
  // collected.
  std::stable_sort(ch_Items.begin(), ch_Items.end(),
                   [](const Character_Item* a, const Character_Item* b) { return a->Index < b->Index; });
  const Test_Manager* test = Test_Manager::instance;
  const bool unlockAll = test && test->UnlocksEveryCharacter();
  for (size_t k = 0; k < ch_Items.size(); ++k) {
    Character_Item& item = *ch_Items[k];
    if (item.unlock_Type == UNLOCKTYPE::FREE) ScS[k] = 1;
    if (unlockAll) {
      ScS[k] = 1;
      ScurrentSelected = currentSelected = kTestSelection;
    }
    const bool gift = item.unlock_Type == UNLOCKTYPE::DELETED || item.unlock_Type == UNLOCKTYPE::RETENTION;
    // A gift not yet given is hidden but keeps its place in ch_Items, so the positions of the
    // others, and with them their stored keys, do not shift.
    if (gift && ScS[k] != 1) item.gameObject().SetActive(false);
    item.Unlock_Status = ScS[k] == 1;
  }
  // The store grid reads the same stored selection and reports a bad one; this one stays quiet.
  ScurrentSelected = StoreGrid::CheckedSelection("", ScurrentSelected, ScS, DEFAULT_CHAR_INDEX);
  currentSelected = ScurrentSelected;
  // Saved only after the selection check, so that a fallback selection and the free unlocks are
  // what storage holds from now on.
  Write_Achievement_Data();
  current_Ch_Item = At(ScurrentSelected);
  if (Vehicle_Manager* vehicles = Vehicle_Manager::instance) vehicles->Select_Click(ScurrentSelected);
  totalUnlockedCar += static_cast<int32_t>(std::count(ScS.begin(), ScS.end(), 1));
  Refresh_Character_Stats();
  // The stage is the model camera's alone.
  if (Camera* main = Camera::main(); main && main != modelCamera) main->cullingMask &= ~(1 << modelLayer);
}

Character_Item* Characters_cls::At(int position) const {
  return position >= 0 && position < static_cast<int>(ch_Items.size()) ? ch_Items[position] : nullptr;
}

// Both positions are in screen pixels, so the spacing is turned into pixels before dividing. With
// a spacing of 480 and 0.5 pixels a unit, one item spans 240 pixels, and a slot 120 pixels right
// of the centre gives 0.5. Left of the centre is negative; a missing view or spacing gives 0, as
// if centred.
float Characters_cls::CarouselX(const Transform& slot) const {
  const auto* rect = slot.gameObject().GetComponent<RectTransform>();
  if (!rect || !carouselView || itemSpacing <= 0) return 0;
  const float pixels = itemSpacing * carouselView->UnitsToPixels().x;
  return pixels > 0 ? (rect->ScreenPosition().x - carouselView->ScreenPosition().x) / pixels : 0;
}

float Characters_cls::VisibleHalfWidth() const {
  if (!carouselView || itemSpacing <= 0) return 0;
  // A view 1080 units wide with a spacing of 480 gives 540 / 480 + 0.5 = 1.625 carousel units.
  return carouselView->rect().width * 0.5f / itemSpacing + kModelHalfWidth;
}

void Characters_cls::UpdateModelCamera(bool open) {
  if (!modelCamera) return;
  modelCamera->SetEnabled(open);
  if (!open || !carouselView) return;
  const UiRect strip = carouselView->ScreenRect();
  // At least one pixel each way, since a strip not yet laid out can measure zero and a picture
  // needs a size.
  const int w = std::max(1, static_cast<int>(std::lround(strip.width)));
  const int h = std::max(1, static_cast<int>(std::lround(strip.height)));
  const auto& target = modelCamera->targetTexture;
  // The picture is made anew only when the strip's pixel size changes. It is registered again
  // under the same name then, because the old registration would still lead to the old picture.
  if (!target || target->width() != w || target->height() != h) {
    auto picture = std::make_shared<RenderTexture>(w, h);
    modelCamera->targetTexture = picture;
    RenderTexture::Register(kModelPicture, std::move(picture));
  }
  FrameModels(itemSpacing * carouselView->UnitsToPixels().x, static_cast<float>(h));
}

// From the distance at which one carousel unit on the stage spans one item spacing on
// screen, the models line up with their slots as the strip moves.
void Characters_cls::FrameModels(float pixelsPerUnit, float heightPixels) {
  if (!stage || pixelsPerUnit <= 0) return;
  // Half the picture's height in stage units, from which the field of view gives the distance. At
  // 720 pixels high and 240 pixels a unit this is 1.5, and a field of view of 60 degrees puts the
  // camera 1.5 / tan(30°), about 2.6 units, away.
  const float halfHeight = heightPixels * 0.5f / pixelsPerUnit;
  const float distance = halfHeight / std::tan(modelCamera->fieldOfView * 0.5f * Mathf::Deg2Rad);
  const float pitch = kViewPitch * Mathf::Deg2Rad;
  const Vector3 centre = stage->position();
  Transform& eye = modelCamera->transform();
  // Raising the eye by the sine and moving it back by the cosine keeps that distance whatever the
  // pitch, so tilting the view does not change the scale at the centre.
  eye.SetPosition(centre + Vector3{0, distance * std::sin(pitch), -distance * std::cos(pitch)});
  eye.LookAt(centre);
}

void Characters_cls::CentreOn(int position) {
  ScrollView* strip = carouselView ? carouselView->gameObject().GetComponent<ScrollView>() : nullptr;
  RectTransform* content = strip ? strip->content() : nullptr;
  if (!content) return;
  // A glide still running would carry the strip away from the position set below.
  strip->StopMovement();
  content->SetAnchoredPosition({-itemSpacing * static_cast<float>(position), content->anchoredPosition().y});
}

void Characters_cls::Update() {
  if (!IS_FEATURE_ENABLED) return;
  const bool open = character_Kel && character_Kel->gameObject().activeInHierarchy();
  // Called before the early return, so that closing the window also switches the camera off.
  UpdateModelCamera(open);
  if (!open) return;
  ScrollView* strip = carouselView ? carouselView->gameObject().GetComponent<ScrollView>() : nullptr;
  RectTransform* content = strip ? strip->content() : nullptr;
  if (!content || Input::GetMouseButton(0) || std::fabs(strip->currentVelocity().x) > kSettleSpeed) return;
  strip->StopMovement();
  const Vector2 at = content->anchoredPosition();
  // Content moves left as positions grow, hence the minus signs. At x = -1000 with a spacing of
  // 480 the position is 2.08, the nearest item is 2 if it is shown, and the strip heads for -960.
  const float nearest = -itemSpacing * static_cast<float>(NearestShown(-at.x / itemSpacing));
  // The exponential makes the settling independent of the frame rate: a frame of 1/60 s closes
  // about 18% of the gap, and 0.2 s closes about 91% however many frames it takes.
  const float step = 1 - std::exp(-kSettleRate * Time::deltaTime.value());
  content->SetAnchoredPosition({at.x + (nearest - at.x) * step, at.y});
}

// Halfway between two items the lower position wins, because a later one must be strictly closer.
// With no item shown the result is 0.
int Characters_cls::NearestShown(float position) const {
  int nearest = 0;
  float best = std::numeric_limits<float>::max();
  for (size_t k = 0; k < ch_Items.size(); ++k) {
    const float distance = std::fabs(static_cast<float>(k) - position);
    if (ch_Items[k]->gameObject().activeSelf() && distance < best) {
      best = distance;
      nearest = static_cast<int>(k);
    }
  }
  return nearest;
}

void Characters_cls::Character_Window_Click(bool /*isGift*/) {
  if (!IS_FEATURE_ENABLED) return;
  // The store grid may have unlocked or selected since: its stored state is the newer one.
  ReadStoredState();
  if (character_Kel) character_Kel->gameObject().SetActive(true);
  CentreOn(ScurrentSelected);
  Refresh_Character_Stats();
}

void Characters_cls::Select_Click() {
  ApplyCharacter();
  if (character_Kel && character_Kel->gameObject().activeSelf()) character_Kel->CustomDisable();
}

void Characters_cls::Close_Click() {
  Write_Achievement_Data();
  if (character_Kel && character_Kel->gameObject().activeSelf()) character_Kel->CustomDisable();
}

// Makes the current character the selection without testing its unlock state; Update_GUI offers
// select_Btn only when that state is 1.
void Characters_cls::ApplyCharacter() {
  ScurrentSelected = currentSelected;
  Write_Achievement_Data();
  current_Ch_Item = At(ScurrentSelected);
  if (Vehicle_Manager* vehicles = Vehicle_Manager::instance) vehicles->Select_Click(ScurrentSelected);
}

void Characters_cls::VideoEarn_Click() {
  if (StoreGrid::RequestVideo(*this, videoWait, false, REWARD_TYPE::CHARACTER_EARN, [this] { VideoEarn_Click(); })) {
    // The strip can move on while the video plays, so the character to be rewarded is remembered
    // here instead of being read from currentSelected afterwards.
    earnCharIndex = currentSelected;
    StoreGrid::ReportCharacterVideo(this);
  }
}

void Characters_cls::Coin_Click() {
  const Character_Item* item = At(currentSelected);
  // Tested before Pay, so that an unlocked character or one not sold for coins costs nothing.
  if (!item || ScS[currentSelected] == 1 || item->unlock_Type != UNLOCKTYPE::COINS) return;
  if (!StoreGrid::Pay(item->REQUIRED_COIN_AMOUNT)) {
    StoreGrid::PlayRefused();
    return;
  }
  UnlockCharacter(currentSelected);
  Refresh_Character_Stats();
}

void Characters_cls::Sucessfull_video() {
  // The store grid handles character videos too. Only the screen that asked for this one may count
  // it, or a single video would count twice.
  if (!StoreGrid::RewardIs(REWARD_TYPE::CHARACTER_EARN) || !StoreGrid::RequestedCharacterVideo(this)) return;
  Character_Item* item = At(earnCharIndex);
  if (!item) return;
  item->Read_Data();  // the store grid may have counted videos of this character since
  ++item->watchedVideoAmount;
  if (item->VideosLeft() <= 0 && ScS[earnCharIndex] != 1) UnlockCharacter(earnCharIndex);
  item->Write_Data();
  Refresh_Character_Stats();
}

void Characters_cls::UnlockCharacter(int ch_Index) {
  if (!IS_FEATURE_ENABLED || !At(ch_Index)) return;
  ScS[ch_Index] = 1;
  // Must come before the grid is refreshed, because the grid takes the new unlock from storage.
  Write_Achievement_Data();
  // The store grid shows the same characters: it shows this one unlocked at once.
  if (Character_cls_New* grid = Character_cls_New::instance) grid->RefreshUnlocks();
  // A retention gift is neither announced nor counted towards the rating prompt. The count started
  // with the characters owned at launch, so with two owned the next unlock asks for a rating, and
  // with three or more the prompt does not come from here.
  if (At(ch_Index)->unlock_Type != UNLOCKTYPE::RETENTION) {
    GameEvents::Publish(VehicleUnlocked{ch_Index});
    if (++totalUnlockedCar == 3) Show_Native_Rating();
  }
  StoreGrid::PlayUnlocked();
  if (UI_Screen_Manager* screens = UI_Screen_Manager::instance; screens && screens->effects.gift_Par)
    screens->effects.gift_Par->Play();
}

// Sets and stores the unlock alone: no event, count, effects or refresh of the buttons.
void Characters_cls::UnlockDirect(int ch_Index) {
  if (!At(ch_Index)) return;
  ScS[ch_Index] = 1;
  Write_Achievement_Data();
}

void Characters_cls::Refresh_Character_Stats() {
  for (size_t k = 0; k < ch_Items.size(); ++k) {
    Character_Item& item = *ch_Items[k];
    // Catches a character whose remaining videos are already down to zero, for instance after
    // on_XML_Update changed the requirement. It opens without the announcement and effects of
    // UnlockCharacter.
    if (item.unlock_Type == UNLOCKTYPE::VIDEOS && item.VideosLeft() <= 0) ScS[k] = 1;
    item.Unlock_Status = ScS[k] == 1;
    item.SetUnlockedLook(item.Unlock_Status);
  }
  Write_Achievement_Data();
  Update_GUI();
}

void Characters_cls::Update_GUI() {
  // All three are hidden first, so at most one shows afterwards. A locked character that needs
  // neither videos nor coins shows none.
  for (GameObject* b : {select_Btn, req_Video_Btn, req_Coin_Btn}) KelGlobal::CustomActive(b, false);
  const Character_Item* item = At(currentSelected);
  if (!item) return;
  if (ScS[currentSelected] == 1) {
    KelGlobal::CustomActive(select_Btn, true);
    return;
  }
  if (item->unlock_Type == UNLOCKTYPE::VIDEOS) {
    KelGlobal::CustomActive(req_Video_Btn, true);
    if (req_Video_lbl) req_Video_lbl->SetText(LocalText::Format("{0} LEFT", item->VideosLeft()));
  } else if (item->unlock_Type == UNLOCKTYPE::COINS) {
    KelGlobal::CustomActive(req_Coin_Btn, true);
    if (req_Coin_lbl)
      req_Coin_lbl->SetText("<sprite=0>" + KelGlobal::FormatNumber_Without_Decimal_Zero(item->REQUIRED_COIN_AMOUNT));
  }
}

void Characters_cls::Write_Achievement_Data() {
  // The store grid may have stored unlocks that ScS does not have yet. Without this merge the loop
  // below would write 0 over them.
  Character_cls_New::MergeStoredUnlocks(ScS);
  for (size_t k = 0; k < ScS.size(); ++k) Character_cls_New::kScS.At(static_cast<int64_t>(k)).Set(ScS[k]);
  Character_cls_New::kScurrentSelected.Set(ScurrentSelected);
  if (isCloudWrite) Write_iCloud_Character_Keys(ScS);
  // The flag holds back a single cloud write, and the next save sends the whole list again.
  isCloudWrite = true;
}

void Characters_cls::Load_iCloud_Progress() {
  // Only values other than 0 are taken over, so a character unlocked here but not in the cloud
  // stays unlocked.
  for (size_t k = 0; k < ScS.size(); ++k)
    if (const int32_t cloud = ReadCharacterKey("ScS" + std::to_string(k)); cloud != 0) ScS[k] = cloud;
  // Keeps the save below local, as its values have just come from the cloud.
  isCloudWrite = false;
  Write_Achievement_Data();
}

void Characters_cls::Test_UnlockAll_Characters() {
  // Changes and stores the states only; looks and buttons follow at the next
  // Refresh_Character_Stats.
  for (size_t k = 0; k < ScS.size(); ++k) {
    ScS[k] = 1;
    Write_Achievement_Data();
  }
}

void Characters_cls::ExposeFields() {
  EXPOSE(ScurrentSelected);
  EXPOSE(currentSelected);
  EXPOSE_READONLY(character_Count);
  EXPOSE_READONLY(totalUnlockedCar);
}

void Characters_cls::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  FieldValue::List states;
  for (int32_t s : ScS) states.push_back(FieldValue(static_cast<int64_t>(s)));
  out["Characters_cls.ScS"] = FieldValue(std::move(states));
  out["Characters_cls.IS_FEATURE_ENABLED"] = FieldValue(IS_FEATURE_ENABLED);
  out["Characters_cls.DEFAULT_CHAR_INDEX"] = FieldValue(static_cast<int64_t>(DEFAULT_CHAR_INDEX));
  out["Characters_cls.earnCharIndex"] = FieldValue(static_cast<int64_t>(earnCharIndex));
  out["Characters_cls.isCloudWrite"] = FieldValue(isCloudWrite);
}
