/*
 * Solves on a click, not on a drop: dragging only moves pieces, and endDragYun judges nothing.
 * initData starts the blinking light and adds the click handler, which changes the pictures, hides
 * the light and then posts the success.
 */
#include "levels/drop/GK1013.h"

#include "levels/LevelTool.h"
#include "levels/input/DragRules.h"
#include "ui/effects/EffectTool.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1013) {
  t.base("LevelScript");
  t.field("btn_guan", &GK1013::btn_guan);
  t.field("img_state", &GK1013::img_state);
  t.field("img_shan", &GK1013::img_shan);
  t.method("startDragYun", &LevelScript::ignoreDrag);
  t.method("moveDragYun", &LevelScript::moveDragYun);
  t.method("endDragYun", &GK1013::endDragYun);
}

void GK1013::initData() {
  // The time covers one half of the blink, so a full cycle takes 1 second.
  EffectTool::ppFade(img_shan.get(), kBlinkSeconds);
  onClick(btn_guan.get(), [this] {
    // The refs are read at the moment of the click and checked one by one, so a missing picture
    // does not hold back the success.
    if (GameButton* guan = btn_guan.get()) {
      if (auto* look = guan->node()->getComponent<vm::Image>()) {
        look->color = vm::Color::white();
        LevelTool::setSprite(look, LevelTool::kTick);
      }
    }
    LevelTool::setSprite(img_state.get(), picturePath("guan"));
    if (vm::Image* shan = img_shan.get()) DragRules::setVisible(shan->node(), false);
    postSuccess();
  });
}
