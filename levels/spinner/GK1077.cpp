#include "levels/spinner/GK1077.h"

#include "levels/LevelTool.h"
#include "velmora/Input.h"

VM_REGISTER(GK1077) {
  SpinnerLevel::describe(t, SpinnerTable::rowOf(1077));
  t.field("img_pic", &SpinnerLevel::img_pic);
}

void GK1077::update() {
  // Consecutive frames are compared, so a slow tilt never adds up to a shake.
  float y = vm::Input::acceleration().y;
  float rise = y - old_y;
  old_y = y;
  if (rise <= distance || isHuang) return;
  isHuang = true;
  LevelTool::setSprite(img_pic.get(), picturePath("dansui"));
}

bool GK1077::accepts() const { return SpinnerLevel::accepts() && isHuang; }
