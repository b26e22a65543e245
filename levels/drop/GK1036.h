#pragma once
#include "levels/drop/DropLevel.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1036: the beggar's bowl is empty and the level has no coin; the gold icon of the home
/// screen's top bar, lent by the level screen, is the coin to drag into the bowl.
class GK1036 : public DropLevel {
 public:
  /// The coin that takes the place of the top bar's gold icon.
  vm::Ref<vm::Image> img_gold;
  /// The bowl (target).
  vm::Ref<vm::Image> img_wan;

  /// Hides the mark and borrows the top bar's icon, putting the coin in its place.
  void initData() override;
  /// Gives the top bar its icon back when the level copy goes away unsolved (home button), so
  /// the counter is never left without its coin.
  void onDestroy() override;

  static constexpr float kRangeX = 55;
  static constexpr float kRangeY = 45;

 protected:
  /// Solved when img_gold is within x ±kRangeX, y ±kRangeY of the bowl.
  bool dropped(vm::Node* tran) const override;
  /// The icon goes back to the top bar.
  void onSolved() override;
  /// Once dragged, the coin is inside the level area and draws in the level's own order.
  void onMoved(vm::Node* tran) override;

 private:
  void giveBackIcon();
};
