#pragma once
// A small picture drawn as vector shapes in the graphic's colour, filling its rectangle
// (settings gear, reload arrow, skip, close cross, music note, speaker, vibrating phone,
// tapping hand, play triangle, check mark, a slash to lay over another icon). Shapes scale
// without blurring at any screen size.
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

class Icon : public Graphic {
 public:
  enum class Shape { Gear, Reload, Skip, Close, Music, Sound, Haptics, Hand, Play, Check, Slash, Star, Trophy, Gift };
  static const std::vector<std::string>& ShapeNames();  // by value
  // False when `name` is no shape's name.
  static bool ParseShape(const std::string& name, Shape& out);

  Shape shape = Shape::Gear;
  bool shadow = true;      // a soft dark copy under the shape
  float outlineWidth = 0;  // canvas units of dark edge around the shape (a white icon over a light board)
  Color outlineColor = Color::FromBytes(0x2B, 0x2D, 0x42);

  std::unique_ptr<Component> Clone() const override { return std::make_unique<Icon>(*this); }
  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;
};
