#pragma once
// What the game asks of a cross-promotion unit, the network's promotion of other games:
// initialise it, load and show its full-screen promotion, show a medium rectangle at a place
// and size given in percent of the screen (x from the left edge, y from the top edge, width
// and height of the screen's short side, so that equal values make a square) turned by a
// rotation in degrees, and hide the rectangle.
class CrossPromoService {
 public:
  virtual ~CrossPromoService() = default;
  virtual void Initialize() = 0;
  virtual void LoadAndShowFullScreen() = 0;
  virtual void ShowMRec(float xPercent, float yPercent, float widthPercent, float heightPercent, float rotation) = 0;
  virtual void HideMRec() = 0;
};
