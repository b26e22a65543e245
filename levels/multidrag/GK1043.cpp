/*
 * Counts the pieces dropped into the bowl and solves the level on the second one. A release
 * reaches endDragYun, which hides the piece and has pourIn play the matching effect and sink the
 * matching picture. succCount carries the progress from one drop to the next, so ice and salt may
 * come in either order.
 */
#include "levels/multidrag/GK1043.h"

#include "levels/LevelTool.h"
#include "velmora/Node.h"
#include "velmora/Tween.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1043) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1043::img_cuo);
  t.field("img_role", &GK1043::img_role);
  t.field("img_yan", &GK1043::img_yan);
  t.field("img_bing", &GK1043::img_bing);
  t.field("img_wan", &GK1043::img_wan);
  t.field("img_q", &GK1043::img_q);
  t.field("effect_yan", &GK1043::effect_yan);
  t.field("effect_shui", &GK1043::effect_shui);
  t.field("img_shui", &GK1043::img_shui);
  t.field("img_yan2", &GK1043::img_yan2);
  t.method("startDragYun", &LevelScript::ignoreDrag);
  t.method("moveDragYun", &LevelScript::moveDragYun);
  t.method("endDragYun", &GK1043::endDragYun);
}

void GK1043::initData() {
  DragRules::hideMark(img_cuo.get());
  if (vm::Image* water = img_shui.get()) DragRules::setVisible(water->node(), false);
  if (UIEffect* salt = effect_yan.get()) DragRules::setVisible(salt->node(), false);
}

void GK1043::endDragYun(vm::Node* tran) {
  vm::Image* bowl = img_wan.get();
  if (!tran || !bowl || !DragRules::within(tran, bowl->node(), kBowl)) return;
  // Hidden, the piece cannot be dropped a second time.
  DragRules::setVisible(tran, false);
  if (vm::Image* ice = img_bing.get(); ice && tran == ice->node())
    pourIn(effect_shui.get(), img_shui.get());
  else if (vm::Image* salt = img_yan.get(); salt && tran == salt->node())
    pourIn(effect_yan.get(), img_yan2.get());
  // The first drop makes the count 1 and returns; the second makes it 2 and solves at once, while
  // the last picture is still sinking.
  if (++succCount <= 1) return;
  if (vm::Image* bubble = img_q.get()) DragRules::setVisible(bubble->node(), false);
  DragRules::hideMark(img_cuo.get());
  LevelTool::setSprite(img_role.get(), picturePath("kx"));
  postSuccess();
}

void GK1043::pourIn(UIEffect* effect, vm::Image* sinking) {
  if (effect) {
    effect->node()->setActive(true);
    effect->play(false, true, -1, 0);
  }
  // Effect and picture are handled apart, so a missing effect still lets the picture sink.
  if (!sinking) return;
  vm::Node* piece = sinking->node();
  piece->setActive(true);
  vm::Tweens::moveAnchored(piece, kSinkTo, kSinkSeconds).onComplete([piece] {
    piece->setActive(false);
  });
}
