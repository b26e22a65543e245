/*
 * Accepts the stone only when it is dropped just above the ring, then switches the whole scene to
 * its happy state. The dragged stone is replaced by a child picture of the ring, so it looks set
 * in place wherever exactly it was released. Success is posted in the same call, without waiting
 * for the heart's animation.
 */
#include "levels/drop/GK1024.h"

#include "levels/LevelTool.h"
#include "levels/input/DragRules.h"
#include "velmora/Node.h"
#include "velmora/Tween.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1024) {
  t.base("LevelScript");
  t.field("btn_qq", &GK1024::btn_qq);
  t.field("btn_zs", &GK1024::btn_zs);
  t.field("img_xin", &GK1024::img_xin);
  t.field("img_boy", &GK1024::img_boy);
  t.field("img_girl", &GK1024::img_girl);
  t.method("moveDragYun", &LevelScript::moveDragYun);
  t.method("endDragYun", &GK1024::endDragYun);
}

void GK1024::initData() {
  if (GameButton* qq = btn_qq.get()) {
    DragRules::setChildMark(qq->node(), false, "Image");
    DragRules::setChildMark(qq->node(), false, "Image2");
  }
  if (vm::Image* xin = img_xin.get()) DragRules::setVisible(xin->node(), false);
}

void GK1024::endDragYun(vm::Node* tran) {
  GameButton* zs = btn_zs.get();
  GameButton* qq = btn_qq.get();
  if (!zs || !qq || tran != zs->node()) return;
  // The 0 leaves no room below the ring: a stone 60 above it counts, one level with it or 10 below
  // does not.
  if (!DragRules::within(zs->node(), qq->node(), {kRangeX, kRangeX, 0, kAbove})) return;
  vm::Image* xin = img_xin.get();
  vm::Image* boy = img_boy.get();
  DragRules::setChildMark(qq->node(), true, "Image");
  if (xin) DragRules::setVisible(xin->node(), true);
  if (boy) DragRules::setChildMark(boy->node(), false, "Image");
  LevelTool::setSprite(boy, picturePath("kx1"));
  LevelTool::setSprite(img_girl.get(), picturePath("kx2"));
  DragRules::setChildMark(qq->node(), true, "Image2");
  // The small scale must be set before the tween starts, so that the heart grows from 0.1 to 1
  // over half a second.
  if (xin) xin->node()->setLocalScale({kHeartStart, kHeartStart});
  zs->node()->setActive(false);
  if (xin) vm::Tweens::scale(xin->node(), 1.0f, kHeartSeconds);
  // Posted at once: the heart keeps growing under the level screen's overlay.
  postSuccess();
}
