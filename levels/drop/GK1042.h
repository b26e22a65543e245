#pragma once
#include "levels/drop/DropLevel.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1042: an egg and two look-alike snowballs lie in the snow; only the real egg hatches,
/// once it is carried wholly out of the snow to the warm side (left or up).
class GK1042 : public DropLevel {
 public:
  /// The real egg; the only one that counts.
  vm::Ref<vm::Image> img_dan1;
  /// The look-alikes.
  vm::Ref<vm::Image> img_dan2;
  vm::Ref<vm::Image> img_dan3;
  /// The region to leave (its anchored position is the region's centre).
  vm::Ref<vm::Image> img_gz;

  /// Half-extents of the region and of the egg, as the exit test takes them.
  static constexpr vm::Vec2 kRegionHalf{190, 120};
  static constexpr vm::Vec2 kEggHalf{130, 60};

 protected:
  /// Solved when img_dan1 lies wholly left of or wholly above the region.
  bool dropped(vm::Node* tran) const override;
  /// The egg hatches.
  void onSolved() override;
};
