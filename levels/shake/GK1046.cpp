/*
 * Swaps two pictures on the first shake and solves the level at once. The guard is the inherited
 * isHuang, which ShakeLevel::update sets after onShake returns.
 */
#include "levels/shake/GK1046.h"

#include "levels/LevelTool.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1046) {
  t.base("LevelScript");
  t.field("img_gui1", &GK1046::img_gui1);
  t.field("img_gui2", &GK1046::img_gui2);
  t.field("img_cuo", &GK1046::img_cuo);
}

namespace {
void setShown(vm::Image* image, bool shown) {
  if (image) image->node()->setActive(shown);
}
}  // namespace

void GK1046::initData() {
  hideMark(img_cuo.get());
  // Both pictures are set, so the start does not depend on which one the template left active.
  setShown(img_gui1.get(), true);
  setShown(img_gui2.get(), false);
}

void GK1046::onShake() {
  setShown(img_gui1.get(), false);
  setShown(img_gui2.get(), true);
  LevelTool::showMark(img_cuo.get());
  postSuccess();
}
