#include "levels/spinner/GK1077.h"

#include "levels/LevelTool.h"

VM_REGISTER(GK1077) {
  SpinnerLevel::describe(t, SpinnerTable::rowOf(1077));
  t.field("img_pic", &SpinnerLevel::img_pic);
}

void GK1077::update() {
  // Read every frame, so the detector always compares consecutive frames.
  if (!shake.read() || isHuang) return;
  isHuang = true;
  LevelTool::setSprite(img_pic.get(), picturePath("dansui"));
}

bool GK1077::accepts() const { return SpinnerLevel::accepts() && isHuang; }
