/*
 * Turns the pressed button's image white, if it has one, and posts success in the same click.
 */
#include "levels/tap/GK1020.h"

#include "velmora/Image.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1020) {
  t.base("LevelScript");
  t.field("btn_quan", &GK1020::btn_quan);
}

void GK1020::initData() {
  onClick(btn_quan.get(), [this] {
    GameButton* quan = btn_quan.get();
    if (auto* image = quan ? quan->node()->getComponent<vm::Image>() : nullptr)
      image->color = vm::Color::white();
    postSuccess();
  });
}
