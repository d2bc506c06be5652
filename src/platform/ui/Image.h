#pragma once
// A filled panel or a picture. Without a sprite it draws as a rounded panel in the game's
// style (corner radius, optional drop shadow); with one it shows the picture the renderer
// provides for that name (nothing while the renderer has none), turned by its object's local Z
// rotation around its pivot. Fill amount cuts the image horizontally, vertically or as a
// clockwise pie from the top (progress bars, cool-down rings). A material replaces the
// normal look (greyscale for locked entries). A raised panel (a button's face) stands on a
// darker edge `edgeDepth` canvas units tall below it.
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/UiMaterial.h"

class Image : public Graphic {
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };

  std::string sprite;  // picture name for the renderer; empty: a plain panel
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;      // 0..1
  bool fillFromEnd = false;  // horizontal: from the right; vertical: from the top; radial: counter-clockwise
  float cornerRadius = 0;    // canvas units
  bool shadow = false;       // soft drop shadow below the panel
  float edgeDepth = 0;       // canvas units of the darker edge under a raised panel; 0: flat
  Color edgeColor = Color::FromBytes(0, 0, 0, 0x40);
  std::shared_ptr<const UiMaterial> material;

  void SetFillAmount(float amount);
  // The colour as drawn: the material applied to `color`.
  Color drawColor() const { return material ? material->Apply(color) : color; }

  std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }
  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;
};
