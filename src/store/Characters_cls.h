#pragma once
// The character carousel: the characters side by side on a strip that the player drags; the
// one nearest the middle grows, spins and is the current one, and the buttons below act on
// it (select, or unlock with videos or coins). It keeps its unlock state and selection under
// the store grid's keys, and it is the unlock path of the retention gift. With the feature
// switched off in the scene it only publishes itself.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/animation/Sequence.h"
#include "platform/core/Event.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "store/StoreState.h"

class Camera;
class Character_Item;
class GameObject;
class Kel_Events;
class Label;
class RectTransform;
class Transform;

class Characters_cls : public SceneSingleton<Characters_cls> {
 public:
  static constexpr StateField<&StoreState::characters_cls_ScurrentSelected> ScurrentSelected{};
  static constexpr StateField<&StoreState::currentSelected> currentSelected{};
  static constexpr StateField<&StoreState::characters_cls_character_Count> character_Count{};
  static constexpr StateField<&StoreState::totalUnlockedCar> totalUnlockedCar{};

  bool IS_FEATURE_ENABLED = false;
  int32_t DEFAULT_CHAR_INDEX = 47;
  std::vector<Character_Item*> ch_Items;  // sorted by Index when the screen starts
  std::vector<int32_t> ch_keys;
  std::vector<int32_t> ScS;
  Kel_Events* character_Kel = nullptr;
  GameObject* req_Video_Btn = nullptr;
  GameObject* req_Coin_Btn = nullptr;
  GameObject* select_Btn = nullptr;
  Label* req_Video_lbl = nullptr;
  Label* req_Coin_lbl = nullptr;
  Character_Item* current_Ch_Item = nullptr;
  int32_t earnCharIndex = 0;
  bool isCloudWrite = true;
  // The strip: the items' parent, the view whose middle is the centre line, and the distance
  // between two items (canvas units), which is one carousel unit.
  Transform* carouselParent = nullptr;
  RectTransform* carouselView = nullptr;
  float itemSpacing = 480;
  // The models' stage: a root away from the board (at world x 0, so a model's world x is its
  // carousel x) on an object layer of its own, and the camera that draws it, while the window
  // is open, into the picture that the strip's image shows.
  Transform* stage = nullptr;
  Camera* modelCamera = nullptr;
  int modelLayer = 12;
  static constexpr const char* kModelPicture = "CarouselModels";

  void Awake() override;
  void Start() override;
  // Once the finger is off and the strip has nearly stopped, it settles on the nearest item.
  void Update() override;

  void Character_Window_Click(bool isGift);
  void Select_Click();
  void Close_Click();
  void ApplyCharacter();
  void VideoEarn_Click();
  // Buys the centred character when the balance covers its price.
  void Coin_Click();
  void UnlockCharacter(int ch_Index);
  void UnlockDirect(int ch_Index);
  void UpdatePlacedIndex() {}
  void Update_GUI();
  void Refresh_Character_Stats();
  void Load_iCloud_Progress();
  void Test_UnlockAll_Characters();
  void Sucessfull_video();
  void Write_Achievement_Data();

  Character_Item* At(int position) const;
  // How far an item's slot is from the centre line, in carousel units.
  float CarouselX(const Transform& slot) const;
  // Models farther than this from the centre line (carousel units) are outside the strip.
  float VisibleHalfWidth() const;
  // The shown item nearest to `position` (in items from the start of the strip): a gift not
  // yet given leaves its place empty, and the strip never settles there.
  int NearestShown(float position) const;
  // Scrolls the strip so that the item at `position` sits on the centre line.
  void CentreOn(int position);

  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;

 private:
  void on_XML_Update();
  void ReadStoredState();
  void ExposeFields();
  // Switches the model camera with the window and fits its picture and view to the strip.
  void UpdateModelCamera(bool open);
  void FrameModels(float pixelsPerUnit, float heightPixels);

  SequenceHandle videoWait;
  Event<>::Subscription rewardComplete;
  Event<>::Subscription xmlLoaded;
};
