#pragma once
// A small picture drawn as vector shapes in the graphic's colour, filling its rectangle
// (settings gear, reload arrow, skip, close cross, music note, speaker, vibrating phone,
// tapping hand, play triangle, check mark, a slash to lay over another icon). Shapes scale
// without blurring at any screen size.
#include <string>
#include <vector>

#include "platform/core/EnumNames.h"
#include "platform/ui/Graphic.h"

class Icon : public Graphic {
 public:
#define ICON_SHAPE_MEMBERS(X) \
  X(Gear)                     \
  X(Reload) X(Skip) X(Close) X(Music) X(Sound) X(Haptics) X(Hand) X(Play) X(Check) X(Slash) X(Star) X(Trophy) X(Gift)
  BRIMFOLD_CLASS_ENUM(Shape, int, ICON_SHAPE_MEMBERS, ShapeNames)
  // False when `name` is no shape's name.
  static bool ParseShape(const std::string& name, Shape& out);

  Shape shape = Shape::Gear;
  bool shadow = true;      // a soft dark copy under the shape
  float outlineWidth = 0;  // canvas units of dark edge around the shape (a white icon over a light board)
  Color outlineColor = Color::FromBytes(0x2B, 0x2D, 0x42);

  std::unique_ptr<Component> Clone() const override { return std::make_unique<Icon>(*this); }
  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;
};
