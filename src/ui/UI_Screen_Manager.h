#pragma once
// The hub of the UI layer: the widgets several parts of the game update (balance labels,
// level labels, the level progress bar), the two navigation triggers (menu → play, back to
// the menu), the full-screen touch area turned into class-wide events, and full-screen
// colour fades and flashes drawn above all other UI.
//
// The UI is drawn by canvases rather than by a camera of its own, so `cameras.uicam` is the
// game's root canvas: switching it off hides the whole UI.
#include "platform/core/Event.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/math/Color.h"
#include "ui/GameUiState.h"

class Button;
class Camera;
class Canvas;
class Image;
class Label;
class ParticleSystem;
class TouchArea;

class UI_Screen_Manager : public SceneSingleton<UI_Screen_Manager> {
 public:
  struct MAINMENU {
    Label* lbl_coinCount = nullptr;
    Label* lbl_coinCount_Ch_Sreen = nullptr;
    Label* lbl_coinCount_shop_Sreen = nullptr;
    Label* lbl_currentLevel = nullptr;
    Label* lbl_destLevel = nullptr;
    Image* progress_level = nullptr;
  };
  struct FADE {
    Image* fadeSpr = nullptr;
  };
  struct CAMERA {
    Camera* mainCam = nullptr;
    Canvas* uicam = nullptr;
  };
  struct EFFECTS {
    ParticleSystem* gift_Par = nullptr;
  };

  MAINMENU mainMenu;
  FADE fade;
  CAMERA cameras;
  EFFECTS effects;
  Button* startGameTrigger = nullptr;
  Button* gameOverTrigger = nullptr;
  TouchArea* touch_Detector = nullptr;

  static constexpr StateField<&GameUiState::isTouchDetectPressed> isTouchDetectPressed{};
  static constexpr StateField<&GameUiState::onTouchDetectPressed> onTouchDetectPressed{};
  static constexpr StateField<&GameUiState::onTouchDetectClicked> onTouchDetectClicked{};
  void Awake() override;

  // Bound to the touch area's press (true) and release (false).
  void OnTouchDetect(bool state);
  // Bound to a tap on the touch area.
  void TouchDetectClicked();

  // Fades and flashes of `fade.fadeSpr`; the alpha of `color` is ignored.
  void DoFade(Color color, float duration);
  void DoFadeForward(Color color, float duration);
  void DoFadeBackward(Color color, float duration);
  void DoFlash(Color color, float duration, float alpha);
  void DoFlash(Color color, float duration, float alpha, float initialDelay);

 private:
  bool FadeImage(Color color, float alpha);
};
