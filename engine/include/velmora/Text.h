#pragma once
#include <string>

#include "velmora/Graphic.h"

namespace vm {

/// Where text sits inside its rect: the row (upper, middle, lower) and the side (left, centre,
/// right). Templates write the number (0..8); each line is aligned on its own horizontally.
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
/// The font is Noto Sans CJK SC (found through fontconfig); the colour is the Graphic's (white
/// unless set). Text that does not fit is not clipped or shrunk: the block is placed by the
/// alignment and runs over the rect's edges (a RectMask clips). Only the first 16 KB are laid
/// out and a block stops at 4096 pixels either way, cut with an ellipsis. Rendered lines are
/// cached by text, size and style, so an unchanged Text costs no rendering per frame.
class Text : public Graphic {
 public:
  /// The text; "\n" breaks a line. Empty draws nothing.
  std::string text;
  /// Font size in layout units.
  int fontSize = 28;
  /// Where the block of lines sits in the rect.
  TextAlign alignment = TextAlign::MiddleCenter;
  /// Draws with the bold face.
  bool bold = false;
  /// Breaks lines at the rect's width (Chinese between characters, Latin at spaces); off, only
  /// at "\n".
  bool wrap = true;
  /// Extra factor on the line height (1 = the font's own).
  float lineSpacing = 1;

  /// Draws the text into its rect (the renderer calls it; scripts do not).
  void draw(RenderContext& ctx) override;
  /// The size the text takes at its font size, in layout units (wrapped at the rect's width
  /// when wrap is on).
  Vec2 preferredSize() const;
};

}  // namespace vm
