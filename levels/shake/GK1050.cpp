/*
 * Solves the level on a tap that follows a shake: onShake only changes the picture, and the
 * isHuang that ShakeLevel::update sets afterwards lets onClickHouse through.
 */
#include "levels/shake/GK1050.h"

#include "levels/LevelTool.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1050) {
  t.base("LevelScript");
  t.field("img_fz", &GK1050::img_fz);
  t.field("btn_fz", &GK1050::btn_fz);
  t.field("img_cuo", &GK1050::img_cuo);
}

void GK1050::initData() {
  hideMark(img_cuo.get());
  onClick(btn_fz.get(), [this] { onClickHouse(); });
}

void GK1050::onShake() { LevelTool::setSprite(img_fz.get(), picturePath("pohuai")); }

void GK1050::onClickHouse() {
  if (!isHuang) return;
  LevelTool::showMark(img_cuo.get());
  postSuccess();
}
