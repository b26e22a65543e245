/*
 * Uses two buttons: one flashes a cross at the pointer and can be tapped again and again, the
 * other swaps its own picture and posts success.
 */
#include "levels/tap/GK1010.h"

#include "levels/LevelTool.h"
#include "velmora/Input.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1010) {
  t.base("LevelScript");
  t.field("btn_succ", &GK1010::btn_succ);
  t.field("btn_click", &GK1010::btn_click);
  t.field("img_cha", &GK1010::img_cha);
}

void GK1010::initData() {
  vm::Node* cross = img_cha ? img_cha->node() : nullptr;
  LevelTool::setAlpha(cross, 0);
  onClick(btn_click.get(), [this] {
    vm::Image* cha = img_cha.get();
    if (!cha) return;
    LevelTool::flash(cha->node(), kCrossFadeSeconds);
    // The pointer position serves as a world position without conversion.
    cha->node()->setWorldPosition(vm::Input::mousePosition());
  });
  onClick(btn_succ.get(), [this] {
    vm::Button* succ = btn_succ.get();
    // The picture is optional: without an image component the level is still solved.
    if (auto* image = succ ? succ->node()->getComponent<vm::Image>() : nullptr)
      LevelTool::setSprite(image, LevelTool::kTick);
    postSuccess();
  });
}
