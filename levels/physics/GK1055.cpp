/*
 * Knocks out the loser when two pieces touch after a release, and solves when the piece at
 * position 1 is the last one shown. startDragYun and endDragYun switch isDrag, which makes
 * pengzhuang ignore contacts while a piece is carried; loser looks the pair up in kRules. reset
 * brings the pieces back to the places saved by initData.
 */
#include "levels/physics/GK1055.h"

#include <array>

#include "levels/LevelTool.h"
#include "levels/input/BodyTrigger.h"
#include "levels/input/DragRules.h"
#include "velmora/Collider2D.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1055) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1055::img_cuo);
  t.field("btn_reset", &GK1055::btn_reset);
  t.field("animAry", &GK1055::animAry);
  t.method("startDragYun", &GK1055::startDragYun);
  t.method("moveDragYun", &LevelScript::moveDragYun);
  t.method("endDragYun", &GK1055::endDragYun);
  t.method("pengzhuang", &GK1055::pengzhuang);
}

namespace {

// The eight rules in their order: the other piece's name, the trigger's own, who is hidden.
struct Rule {
  const char* other;
  const char* own;
  bool ownLoses;
};

// Four match-ups, each listed from both sides, since either piece may own the trigger. For bangzi
// and hu the result is 1 when hu owns it and 0 when bangzi does, so hu goes both times.
constexpr std::array<Rule, 8> kRules = {{
    {"bangzi", "hu", true},
    {"hu", "bangzi", false},
    {"chongzi", "bangzi", true},
    {"bangzi", "chongzi", false},
    {"ji", "hu", false},
    {"hu", "ji", true},
    {"ji", "chongzi", true},
    {"chongzi", "ji", false},
}};

}  // namespace

int GK1055::loser(const std::string& other, const std::string& own) {
  for (const Rule& rule : kRules)
    if (other == rule.other && own == rule.own) return rule.ownLoses ? 1 : 0;
  // Pairs without a rule, such as bangzi with ji or hu with chongzi, end here and both stay.
  return -1;
}

void GK1055::initData() {
  animPosAry.clear();
  for (auto& ref : animAry) {
    vm::Vec2 p = ref ? ref->anchoredPosition() : vm::Vec2{0, 0};
    animPosAry.push_back({p.x, p.y, 0});
  }
  DragRules::hideMark(img_cuo.get());
  onClick(btn_reset.get(), [this] { reset(); });
}

void GK1055::startDragYun(vm::Node* tran) {
  isDrag = true;
  // Drawn above the others while it is carried.
  if (tran) tran->setAsLastSibling();
}

void GK1055::endDragYun(vm::Node*) { isDrag = false; }

void GK1055::pengzhuang(vm::Collider2D* collision, vm::Node* node, std::string phase) {
  if (isDrag || phase != BodyTrigger::kStay || !collision || !node) return;
  vm::Node* other = collision->node();
  int lost = loser(other->name, node->name);
  if (lost == 0) other->setActive(false);
  if (lost == 1) node->setActive(false);
  if (animAry.size() != 4) return;
  auto shown = [this](size_t i) { return animAry[i] && animAry[i]->activeSelf(); };
  // Without a reset, one order gets past here: chongzi removes bangzi, ji removes chongzi, then hu
  // removes ji.
  if (!shown(1) || shown(0) || shown(2) || shown(3)) return;
  DragRules::showMark(img_cuo.get());
  postSuccess();
}

void GK1055::reset() {
  for (size_t i = 0; i < animAry.size() && i < animPosAry.size(); ++i) {
    vm::Node* piece = animAry[i].get();
    if (!piece) continue;
    piece->setActive(true);
    piece->setAnchoredPosition({animPosAry[i].x, animPosAry[i].y});
  }
}
