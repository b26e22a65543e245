#include "levels/spinner/GK1077.h"

#include "levels/LevelTool.h"

VM_REGISTER(GK1077) {
  SpinnerLevel::describe(t);
  t.field("img_pic", &GK1077::img_pic);
  t.method("moveDragYun", &LevelScript::moveDragYun);
}

void GK1077::update() {
  // Read every frame, so the detector always compares consecutive frames.
  if (!shake.read() || isHuang) return;
  isHuang = true;
  LevelTool::setSprite(img_pic.get(), picturePath("dansui"));
}

bool GK1077::accepts() const { return SpinnerLevel::accepts() && isHuang; }
