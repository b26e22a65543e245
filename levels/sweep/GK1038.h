#pragma once
#include <vector>

#include "levels/LevelScript.h"
#include "velmora/Image.h"
#include "velmora/Math.h"
#include "velmora/Object.h"

/// Level 1038: three dirty cups; the finger is the cloth. Each cup carries spots of dirt (the
/// images under its child "Dirt") that fade where the finger rubs over them; a cup whose spots
/// are all gone shines. Rubbing beside the cups cleans nothing.
class GK1038 : public LevelScript {
 public:
  /// The tick.
  vm::Ref<vm::Image> img_cuo;
  /// The three cups; the child "Image" (a sparkle) shows when one is clean, the child "Dirt"
  /// holds its spots.
  std::vector<vm::Ref<vm::Image>> imgAry;

  void initData() override;
  /// Rubs: every spot of dirt under the pointer fades by one rub. No node moves.
  void moveDragYun(vm::Node* tran);

  /// Rubs each cup needs, shared out over its spots.
  static constexpr int kRubs = 25;
  /// Cups that must be clean.
  static constexpr int kCups = 3;
  /// How far beyond a spot's edge the finger still rubs it, in layout units.
  static constexpr float kFingerReach = 14;

 private:
  struct Spot {
    vm::Ref<vm::Image> image;
    int rubs = 0;  // still needed
    int of = 1;    // needed at the start
  };
  /// Rubs one spot of cup i if it is under the pointer p.
  void rub(size_t i, Spot& spot, vm::Vec2 p);
  void clean(size_t i);

  /// Per cup, its spots of dirt.
  std::vector<std::vector<Spot>> spots;
  /// Rubs still needed per cup.
  std::vector<int> chaAry = std::vector<int>(kCups, kRubs);
  int beiCount = 0;
};
