#pragma once
// The desktop cross-promotion unit's face: the full-screen promotion and the promotion card
// at the place and size the game asked for (percent of the screen: x from the left, y from
// the top, the side of the short screen side). It reads HouseCrossPromo every frame and
// switches its parts on and off; the scene builds the parts and binds the close button.
// The card is drawn upright: the UI draws no turned rectangles, the turn is kept in
// HouseCrossPromo::mrec(). The card keeps the layout it was built with and is scaled to the
// asked-for size, so its picture and ribbon shrink with it. The game may keep the card hidden
// while it would advertise what the player already has (`cardWanted`).
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/ObjectHandle.h"

class CrossPromoOverlay : public Component {
 public:
  ObjectHandle fullScreen;
  ObjectHandle card;  // its RectTransform is placed
  std::function<bool()> cardWanted;  // unset: shown whenever the unit shows it

  void LateUpdate() override;
  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;
};
