/*
 * Solves the level when a dragged thing is let go during a contact with the robot. pengzhuang
 * keeps isPengzhuang up to date from the trigger's phases, endDragYun reads it on release and
 * starts the sparks, and shortOut ends the scene after a delay.
 */
#include "levels/physics/GK1021.h"

#include "levels/LevelTool.h"
#include "levels/input/BodyTrigger.h"
#include "ui/effects/EffectTool.h"
#include "velmora/Collider2D.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1021) {
  t.base("LevelScript");
  t.field("btn_ljt", &GK1021::btn_ljt);
  t.field("btn_st", &GK1021::btn_st);
  t.field("btn_mao", &GK1021::btn_mao);
  t.field("img_dian", &GK1021::img_dian);
  t.field("img_enemy", &GK1021::img_enemy);
  t.field("img_hai", &GK1021::img_hai);
  t.method("moveDragYun", &LevelScript::moveDragYun);
  t.method("endDragYun", &GK1021::endDragYun);
  t.method("pengzhuang", &GK1021::pengzhuang);
}

void GK1021::initData() {
  if (vm::Image* sparks = img_dian.get()) sparks->node()->setActive(false);
}

void GK1021::endDragYun(vm::Node*) {
  // A release without contact changes nothing, so the player can go on dragging.
  if (!isPengzhuang) return;
  vm::Image* sparks = img_dian.get();
  if (sparks) {
    sparks->node()->setActive(true);
    EffectTool::ppFade(sparks, kBlinkSeconds);
  }
  // Every release in contact schedules its own; the level screen absorbs the repeats.
  delayToInvoke([this] { shortOut(); }, kSparkSeconds);
}

void GK1021::pengzhuang(vm::Collider2D*, vm::Node*, std::string phase) {
  if (phase == BodyTrigger::kEnter) isPengzhuang = true;
  if (phase == BodyTrigger::kExit) isPengzhuang = false;
}

// Contact is not checked again here, so moving away during the one-second delay does not stop the
// outcome.
void GK1021::shortOut() {
  if (vm::Image* sparks = img_dian.get()) sparks->node()->setActive(false);
  LevelTool::setSprite(img_enemy.get(), picturePath("dd"));
  LevelTool::setSprite(img_hai.get(), picturePath("xx"));
  postSuccess();
}
