/*
 * Connects the cross-promotion to the UI scene: it names the actions buttons can trigger and
 * builds the promotion's visuals from scene data. RegisterActions stores handlers under string
 * names, and each handler looks up its target when it is invoked, so registering needs no live
 * promotion. WireScreens runs against the scene's objects: it applies the card's placement,
 * attaches the overlay component and hands it its two objects, then paints each listed picture as
 * a small board. Placement is the one step that needs the promotion to exist already; without it
 * the bounds are skipped.
 */
#include "scene/CrossPromoObjects.h"

#include <algorithm>

#include "level/Level_Creator.h"
#include "platform/core/DataNode.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/render/ImageFile.h"
#include "platform/services/HouseCrossPromo.h"
#include "platform/ui/CrossPromoOverlay.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SceneActions.h"
#include "platform/ui/UiSceneData.h"
#include "scene/ScreenComponents.h"
#include "scene/UiBuilder.h"
#include "services/Custom_Marlet_CrossPromo.h"

namespace {
// Two lambdas deep: the outer one is the factory, the inner one the action it returns. Only the
// member pointer is captured, so an action invoked while no instance exists does nothing.
SceneActions::Factory Promo(void (Custom_Marlet_CrossPromo::*call)()) {
  return [call](GameObject&, const DataNode&) {
    return [call] {
      if (auto* promo = Custom_Marlet_CrossPromo::instance) (promo->*call)();
    };
  };
}

struct Box {
  int x0, y0, x1, y1;  // inclusive
};

// The picture's holes with a one-cell border of solid cells around them.
Box HoleBox(const ImageFile& picture) {
  // Starts inside out, so the first pixel with non-zero alpha sets all four bounds; x1 still at -1
  // afterwards means none was found.
  Box b{picture.width(), picture.height(), -1, -1};
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.GetPixel32(x, y).a) b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
  if (b.x1 < 0) return {0, 0, picture.width() - 1, picture.height() - 1};
  // The border is clamped to the picture: in one 10 wide, holes in columns 0 to 4 give 0 to 5,
  // with no border column on the left.
  return {std::max(b.x0 - 1, 0), std::max(b.y0 - 1, 0), std::min(b.x1 + 1, picture.width() - 1),
          std::min(b.y1 + 1, picture.height() - 1)};
}

// A finished board of the picture on `plate`: every pixel a cell, holes in their colours.
void PaintPicture(Scene& scene, const DataNode& data) {
  ScreenComponents::CheckKeys(data, {"picture", "plate", "solid"});
  GameObject& plate = UiSceneData::ReadObject(scene, data["plate"]);
  std::string why;
  const auto picture = ImageFile::Load(Paths::assetsPath() + "/" + data["picture"].AsString(), &why);
  // A picture that fails to load costs only its own plate; the caller goes on with the next one.
  if (!picture) {
    Log::Warning(data["picture"].Describe() + ": " + why + "; the promotion shows an empty board");
    return;
  }
  const Box box = HoleBox(*picture);
  // Both bounds are inclusive, hence the +1: columns 3 to 7 are 5 cells.
  const int w = box.x1 - box.x0 + 1, h = box.y1 - box.y0 + 1;
  const Vector2 size = plate.GetComponent<RectTransform>()->sizeDelta;
  // The tighter direction decides, which keeps cells square: 10 by 8 cells on a 300 by 200 plate
  // give min(30, 25) * 0.92 = 23.
  const float cell = std::min(size.x / w, size.y / h) * 0.92f;
  const Color solid = data["solid"].AsColor();
  for (int y = box.y0; y <= box.y1; ++y)
    for (int x = box.x0; x <= box.x1; ++x) {
      const Color32 p = picture->GetPixel32(x, y);
      // Offsets are centred on the plate: four columns sit at -1.5, -0.5, 0.5 and 1.5 cells.
      const Vector2 pos{(x - box.x0 - (w - 1) * 0.5f) * cell, (y - box.y0 - (h - 1) * 0.5f) * cell};
      UiBuilder::MakeImage(scene, plate, "Cell", {0.5f, 0.5f}, pos, {cell * 0.9f, cell * 0.9f},
                           p.a ? picture->GetPixel(x, y) : solid, cell * 0.2f);
    }
}
// Where the menu asks for the card, by the six bounds of the promotion's layout: the menu
// keeps it clear of the logo and of the board at every screen shape.
void PlaceCard(const DataNode& place) {
  ScreenComponents::CheckKeys(place, {"sizeUppear", "sizeLower", "x_upperSize", "x_lowerSize", "y_upperSize", "y_lowerSize"});
  Custom_Marlet_CrossPromo* promo = Custom_Marlet_CrossPromo::instance;
  if (!promo) return;
  const std::pair<const char*, float*> fields[] = {
      {"sizeUppear", &promo->sizeUppear},   {"sizeLower", &promo->sizeLower},     {"x_upperSize", &promo->x_upperSize},
      {"x_lowerSize", &promo->x_lowerSize}, {"y_upperSize", &promo->y_upperSize}, {"y_lowerSize", &promo->y_lowerSize}};
  // A bound absent from the data keeps the value the promotion already has.
  for (const auto& [key, field] : fields)
    if (place.Has(key)) *field = place[key].AsFloat();
  // Called after the loop, so the size is worked out from the complete set of bounds.
  promo->UpdateSize();
}
}  // namespace

void CrossPromoObjects::RegisterActions() {
  SceneActions::Register("CrossPromo.Close", [](GameObject&, const DataNode&) {
    return [] {
      if (auto* unit = HouseCrossPromo::Installed()) unit->CloseFullScreen();
    };
  });
  SceneActions::Register("Custom_Marlet_CrossPromo.TestCrossPromo_Visual",
                         Promo(&Custom_Marlet_CrossPromo::TestCrossPromo_Visual));
  SceneActions::Register("Custom_Marlet_CrossPromo.ShowCrossPromo_Visual",
                         Promo(&Custom_Marlet_CrossPromo::ShowCrossPromo_Visual));
  SceneActions::Register("Custom_Marlet_CrossPromo.HideCrossPromo_Visual",
                         Promo(&Custom_Marlet_CrossPromo::HideCrossPromo_Visual));
}

void CrossPromoObjects::WireScreens(Scene& scene, const DataNode& data) {
  ScreenComponents::CheckKeys(data, {"overlay", "fullScreen", "card", "cardWorld", "cardPlace", "pictures"});
  if (data.Has("cardPlace")) PlaceCard(data["cardPlace"]);
  auto& overlay = UiSceneData::ReadObject(scene, data["overlay"]).AddComponent<CrossPromoOverlay>();
  overlay.fullScreen = UiSceneData::ReadObject(scene, data["fullScreen"]).handle();
  overlay.card = UiSceneData::ReadObject(scene, data["card"]).handle();
  // The card advertises a world: while the player is in that world it stays hidden.
  if (data.Has("cardWorld")) {
    Level_Creator::_WORLDTYPE advertised{};
    if (!LevelCatalogue::ParseWorld(data["cardWorld"].AsString(), advertised))
      throw DataError(data["cardWorld"].Describe() + ": no world named " + data["cardWorld"].AsString());
    // The world is captured by value because the overlay keeps this test after the function
    // returns. With no level creator the card counts as wanted.
    overlay.cardWanted = [advertised] {
      const Level_Creator* levels = Level_Creator::instance;
      return !levels || levels->worldtype != advertised;
    };
  }
  const DataNode pictures = data["pictures"];
  for (size_t i = 0; i < pictures.size(); ++i) PaintPicture(scene, pictures[i]);
}
