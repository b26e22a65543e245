#pragma once
#include <string>

#include "velmora/Graphic.h"

namespace vm {

/// Where text sits inside its rect.
enum class TextAlign {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

/// UTF-8 text (Chinese included) drawn inside its node's rect, wrapped at the rect's width.
class Text : public Graphic {
 public:
  std::string text;
  /// Font size in layout units.
  int fontSize = 28;
  TextAlign alignment = TextAlign::MiddleCenter;
  bool bold = false;
  bool wrap = true;
  /// Extra factor on the line height (1 = the font's own).
  float lineSpacing = 1;

  void draw(RenderContext& ctx) override;
  /// The size the text takes at its font size, in layout units (wrapped at the rect's width
  /// when wrap is on).
  Vec2 preferredSize() const;
};

}  // namespace vm
