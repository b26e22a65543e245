#pragma once
#include "levels/LevelScript.h"
#include "levels/input/DragRules.h"
#include "ui/effects/UIEffect.h"
#include "velmora/Image.h"
#include "velmora/Math.h"
#include "velmora/Object.h"

/// Level 1043: the boy's soup is too hot and has no taste. Ice cools it and salt seasons it;
/// both must go into the bowl, in either order.
class GK1043 : public LevelScript {
 public:
  /// Hidden from the start and again on success: this level shows its success on the boy.
  vm::Ref<vm::Image> img_cuo;
  /// The boy; his picture turns happy when solved.
  vm::Ref<vm::Image> img_role;
  /// The salt (dragged).
  vm::Ref<vm::Image> img_yan;
  /// The ice (dragged).
  vm::Ref<vm::Image> img_bing;
  /// The bowl: the target of both.
  vm::Ref<vm::Image> img_wan;
  /// The boy's thought bubble (what is wrong with the soup).
  vm::Ref<vm::Image> img_q;
  /// Played once when the salt goes in.
  vm::Ref<UIEffect> effect_yan;
  /// Played once when the ice goes in.
  vm::Ref<UIEffect> effect_shui;
  /// What sinks into the soup after the ice and after the salt.
  vm::Ref<vm::Image> img_shui;
  vm::Ref<vm::Image> img_yan2;

  void initData() override;
  /// A drop within x [-100, +100], y [-100, +60] of the bowl goes in.
  void endDragYun(vm::Node* tran);

  static constexpr DragRules::Box kBowl = DragRules::Box{100, 100, 100, 60}.closed();
  /// Where the sinking picture goes (anchored) and how long it takes.
  static constexpr vm::Vec2 kSinkTo{-2, -176};
  static constexpr float kSinkSeconds = 0.5f;

 private:
  /// Plays the effect of what went in and sinks its picture into the soup.
  void pourIn(UIEffect* effect, vm::Image* sinking);
  int succCount = 0;
};
