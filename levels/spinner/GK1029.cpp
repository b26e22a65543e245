/*
 * Registers a spinner level with one extra picture, which showSolved changes.
 */
#include "levels/spinner/GK1029.h"

#include "levels/LevelTool.h"

VM_REGISTER(GK1029) {
  SpinnerLevel::describe(t);
  t.field("img_pic", &GK1029::img_pic);
}

void GK1029::showSolved() { LevelTool::setSprite(img_pic.get(), picturePath("da")); }
