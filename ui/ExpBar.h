#pragma once
#include <cstdint>
#include <string>

#include "velmora/Component.h"
#include "velmora/Math.h"
#include "velmora/Object.h"
#include "velmora/Sprite.h"

namespace vm {
class Image;
class RectMask;
class Text;
}  // namespace vm

/// A horizontal progress bar: background "mask" (which clips), bar "mask/img" inset by
/// (imgx, imgy), and an optional value text "txt_p".
class ExpBar : public vm::Component {
 public:
  vm::Sprite bgSpr;
  vm::Sprite imgSpr;
  /// Insets of the bar inside the background, layout units.
  int32_t imgx = 0;
  int32_t imgy = 0;
  int64_t cur = 0;
  int64_t max = 0;
  /// Found on creation: background image, bar image, clipping mask, own node, value text.
  vm::Ref<vm::Image> bg;
  vm::Ref<vm::Image> img;
  vm::Ref<vm::RectMask> mask;
  vm::Ref<vm::Node> rectSize;
  vm::Ref<vm::Text> txt_p;
  /// Text shows only the current value.
  bool isSingle = false;
  /// Values formatted with 千/万/亿.
  bool isBigCHN = false;
  /// Values formatted with K/M/B/T.
  bool isBigEN = false;

  /// Finds the parts, applies the sprites and fits the bar inside the insets.
  void awake() override;
  void setMax(int64_t value);
  /// Clips the bar to cur / max of the width and writes the text.
  void setValue(int64_t value);
  void setColor(vm::Color bgColor, vm::Color barColor);
  /// Sets both sprites and resets both colours to white.
  void setSprite(const vm::Sprite& bgSprite, const vm::Sprite& barSprite);
  void hideP();
  void setSingleText();
  void setBigCHN();
  void setBigEN();

  /// The value text for the current values.
  std::string valueText() const;
  /// Width of the bar still shown after the clip, layout units.
  float shownWidth() const;

 private:
  std::string format(int64_t v) const;
};
