#pragma once
#include "velmora/Component.h"
#include "velmora/Image.h"
#include "velmora/Object.h"
#include "velmora/Text.h"

/// A small level cell (number and a marker of the current level). No screen creates it.
class GkCell : public vm::Component {
 public:
  /// The level number.
  vm::Ref<vm::Text> txt_gk;
  /// The marker: "img/res/selgk" on the current level, "img/res/nogk" elsewhere.
  vm::Ref<vm::Image> img_gk;
  /// The level number shown.
  int index = 0;

  /// Shows level `index` and whether it is the current level.
  void updateData(int index);
};
