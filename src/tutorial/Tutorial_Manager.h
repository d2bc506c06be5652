#pragma once
// The first level's tutorial overlay: an animated hand showing the gesture, an instruction
// label and swipe-direction hints over the board. It is shown on level 1 of the NORMAL world
// until the player clears that level once; "isTutorialDone" remembers that, so a completed
// tutorial never comes back, also when level 1 is replayed from the level select.
//
// The game flow opens the overlay 0.6 s after start and closes it 1 s after the press that
// starts play (PlayerController); the scene binds the text operations and the swipe hints
// to the overlay's own events. With IS_FEATURE_ENABLED off every operation does nothing.
#include <cstdint>

#include "control/SwipeControl.h"
#include "platform/core/SceneSingleton.h"
#include "platform/storage/SettingKey.h"

class GameObject;
class Kel_Events;
class Label;
class TweenAnimation;

class Tutorial_Manager : public SceneSingleton<Tutorial_Manager> {
 public:
  static inline const SettingKey<int32_t> kTutorialDone{"isTutorialDone", SettingStore::Plain, 0};

  bool IS_FEATURE_ENABLED = true;
  Kel_Events* kel_Tutorial = nullptr;  // the overlay
  Label* LBL_instruction = nullptr;
  bool isTutorialActive = false;  // the flip instruction is shown
  GameObject* leftSwipe = nullptr;
  GameObject* rightSwipe = nullptr;
  GameObject* upSwipe = nullptr;
  GameObject* downSwipe = nullptr;
  TweenAnimation* dt_Bg_Alpha = nullptr;  // the overlay's background fade
  bool isTutorialDone = false;

  void Awake() override;
  void Start() override;

  void Read_Data();
  void Write_Data();
  void make_Speed_up_Text();
  void make_Spin_Text();
  void hide_speedup_text();
  void hide_spin_text();
  // The tutorial level was cleared: hides the overlay and stores the completion.
  void finish_Tutorial();
  // Shows the hint of `dir` alone; NONE hides them all.
  void EnableSwipe(_SWIPE_DIRECTOIN dir);
  void ResetSwipeObject();

  // The board in play is the one the tutorial teaches on: level 1 of the NORMAL world.
  static bool IsTutorialLevel();
  // The overlay belongs on screen at all: the feature is on, the tutorial not completed and
  // the build not the video-capture one.
  bool isOffered() const;
  // The overlay is on screen.
  bool isShown() const;

 private:
  static bool IsVideoBuild();
  void SetInstruction(const char* text);
  void ExposeFields();
};
