#pragma once
#include "levels/LevelScript.h"
#include "ui/AudioButton.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1012: tapping the tree replaces it with a second picture and sends the figure
/// across; the level is solved when the figure arrives.
class GK1012 : public LevelScript {
 public:
  /// The spot to tap.
  vm::Ref<AudioButton> btn_shu;
  /// The picture that replaces btn_shu; it has a child "Image".
  vm::Ref<vm::Image> img_shu2;
  /// The figure that moves once btn_shu is tapped.
  vm::Ref<vm::Image> img_hai;

  void initData() override;

  /// Where the figure walks to (anchored x, layout units) and how long it takes.
  static constexpr float kTargetX = 175;
  static constexpr float kWalkSeconds = 1.0f;
};
