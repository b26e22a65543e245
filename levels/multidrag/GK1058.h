#pragma once
#include <vector>

#include "levels/LevelScript.h"
#include "levels/input/DragRules.h"
#include "ui/AudioButton.h"
#include "velmora/Image.h"
#include "velmora/Math.h"
#include "velmora/Object.h"

/// Level 1058: two fledglings fell out of their nests; put each into a nest. A bird held in
/// the hand is carried just above the finger, so the player sees where it goes; the dashed
/// bird in a nest ("ring_a", "ring_b") lights up while the held bird is right over it, and a
/// bird that snaps in pops. The reset button puts both back on the ground.
class GK1058 : public LevelScript {
 public:
  /// The shown mark.
  vm::Ref<vm::Image> img_cuo;
  /// The two pieces (the birds).
  std::vector<vm::Ref<vm::Node>> tranAry;
  /// Puts both birds back.
  vm::Ref<AudioButton> btn_reset;

  void initData() override;
  /// The piece is held kLift pixels above the finger.
  void moveDragYun(vm::Node* tran);
  /// Snaps every piece that lies in a slot and solves once two different pieces were snapped.
  void endDragYun();

  /// The two slots (anchored centres); a piece within [-10, +10] of one snaps onto it.
  static constexpr vm::Vec2 kSlotA{170, 85};
  static constexpr vm::Vec2 kSlotB{-87, 132};
  static constexpr DragRules::Box kSlotBox = DragRules::Box::around(10).closed();
  /// Screen pixels between the finger and the held piece.
  static constexpr float kLift = 100;
  /// A bird that snaps in pops from this scale back to 1 over kLandSeconds.
  static constexpr float kLandScale = 1.3f;
  static constexpr float kLandSeconds = 0.35f;

 private:
  /// Snaps piece `index` onto `slot` when it lies within the slot's box.
  void snap(size_t index, vm::Vec2 slot);
  void reset();
  /// Lights the dashed bird of each nest that `held` (null: none) lies over.
  void lightRings(const vm::Node* held);
  int count = 0;
  /// Home world positions of the pieces, in tranAry's order.
  std::vector<vm::Vec2> posAry;
  /// The pieces counted so far.
  std::vector<vm::Node*> moveAry;
};
