/*
 * Needs a shake and then a tap: onShake changes the box's picture, ShakeLevel::update then sets
 * isHuang, and onClickBox does nothing until that flag is set.
 */
#include "levels/shake/GK1044.h"

#include "levels/LevelTool.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1044) {
  t.base("LevelScript");
  t.field("img_hz", &GK1044::img_hz);
  t.field("img_cuo", &GK1044::img_cuo);
  t.method("startDragYun", &LevelScript::ignoreDrag);
  t.method("moveDragYun", &LevelScript::moveDragYun);
  t.method("endDragYun", &LevelScript::ignoreDrag);
}

void GK1044::initData() {
  hideMark(img_cuo.get());
  vm::Image* box = img_hz.get();
  onClick(box ? box->node()->getComponent<GameButton>() : nullptr, [this] { onClickBox(); });
}

void GK1044::onShake() { LevelTool::setSprite(img_hz.get(), picturePath("mao")); }

void GK1044::onClickBox() {
  if (!isHuang) return;
  LevelTool::showMark(img_cuo.get());
  postSuccess();
}
