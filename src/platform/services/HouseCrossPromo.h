#pragma once
// The desktop's cross-promotion unit: the studio's promotion of the game's other world. The
// full-screen promotion is shown once it is asked for after initialisation and stays until it
// is closed; the medium rectangle is a card at the place the game gives. The overlay that
// draws them (ui/CrossPromoOverlay) reads fullScreenShown() and mrec() and presses Close.
#include "platform/services/CrossPromoService.h"

class HouseCrossPromo : public CrossPromoService {
 public:
  // The installed unit when it is this kind, else null.
  static HouseCrossPromo* Installed();

  void Initialize() override;
  void LoadAndShowFullScreen() override;
  void ShowMRec(float xPercent, float yPercent, float widthPercent, float heightPercent, float rotation) override;
  void HideMRec() override;

  struct MRec {
    bool shown = false;
    float x = 0, y = 0, width = 0, height = 0;  // percent, see CrossPromoService
    float rotation = 0;                         // degrees
  };
  bool initialized() const { return ready; }
  bool fullScreenShown() const { return fullScreen; }
  const MRec& mrec() const { return rect; }

  // The full-screen promotion's close button (and the back key).
  void CloseFullScreen();

 private:
  bool ready = false;
  bool fullScreen = false;
  MRec rect;
};
