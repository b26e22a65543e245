/*
 * Each direction button is bound to its own step vector, and a tap or a long press ends in move(),
 * which shifts the piece and then tests whether it has arrived. Showing the piece's mark child is
 * both the sign of success and the record that it was already reported.
 */
#include "levels/steer/GK1022.h"

#include <cmath>

#include "levels/LevelTool.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1022) {
  t.base("LevelScript");
  t.field("img_shu", &GK1022::img_shu);
  t.field("img_nai", &GK1022::img_nai);
  t.field("btnAry", &GK1022::btnAry);
}

void GK1022::initData() {
  vm::Image* shu = img_shu.get();
  if (vm::Node* mark = shu ? LevelTool::childMark(shu->node()) : nullptr) mark->setActive(false);
  const vm::Vec2 steps[] = {{0, -sp}, {-sp, 0}, {sp, 0}, {0, sp}};
  for (size_t j = 0; j < btnAry.size() && j < 4; ++j) {
    LongTapButton* button = btnAry[j].get();
    if (!button) continue;
    vm::Vec2 step = steps[j];
    button->setOnTap(whileAlive([this, step] { move(step); }));
    button->setOnLongAlwaysTap(whileAlive([this, step] { move(step); }));
  }
}

void GK1022::move(vm::Vec2 step) {
  vm::Image* shu = img_shu.get();
  vm::Image* nai = img_nai.get();
  if (!shu || !nai) return;
  vm::Node* piece = shu->node();
  vm::Vec2 p = piece->anchoredPosition();
  piece->setAnchoredPosition({p.x + step.x, p.y + step.y});
  // Measured after the step, so the arriving move itself solves. Offsets of 20 and 24 count; 25 on
  // either axis does not.
  vm::Vec2 d = piece->anchoredPosition() - nai->node()->anchoredPosition();
  vm::Node* mark = LevelTool::childMark(piece);
  // The shown child makes the success happen once; the piece may still wander off and back.
  if (std::fabs(d.x) >= kCover || std::fabs(d.y) >= kCover || !mark || mark->activeSelf()) return;
  mark->setActive(true);
  postSuccess();
}
