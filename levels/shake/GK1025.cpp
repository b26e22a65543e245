/*
 * Solves the level on the first shake, with the mark as the one-shot guard: initData hides it,
 * which opens waitsForShake, and onShake shows it.
 */
#include "levels/shake/GK1025.h"

#include "levels/LevelTool.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1025) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1025::img_cuo);
  t.field("img_s1", &GK1025::img_s1);
  t.field("img_s2", &GK1025::img_s2);
}

void GK1025::initData() { hideMark(img_cuo.get()); }

void GK1025::onShake() {
  LevelTool::setSprite(img_s1.get(), picturePath("s6"));
  LevelTool::setSprite(img_s2.get(), picturePath("s6"));
  LevelTool::showMark(img_cuo.get());
  postSuccess();
}
