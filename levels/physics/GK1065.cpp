/*
 * A shake switches on the vase body's simulation so that it can fall, and the trigger entry
 * reported to pengzhang then changes the pictures, shows the mark and posts success.
 */
#include "levels/physics/GK1065.h"

#include "levels/LevelTool.h"
#include "levels/input/BodyTrigger.h"
#include "velmora/Collider2D.h"
#include "velmora/Node.h"
#include "velmora/Rigidbody2D.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1065) {
  t.base("LevelScript");
  t.field("img_deng", &GK1065::img_deng);
  t.field("img_role", &GK1065::img_role);
  t.field("img_ping", &GK1065::img_ping);
  t.field("img_cuo", &GK1065::img_cuo);
  t.method("pengzhang", &GK1065::pengzhang);
}

void GK1065::initData() {
  hideMark(img_cuo.get());
  if (vm::Image* lamp = img_deng.get()) lamp->node()->setActive(false);
}

void GK1065::onShake() {
  vm::Image* vase = img_ping.get();
  // Without a vase or a body on it the shake has no effect; a repeated shake only sets the same
  // flag again.
  if (auto* body = vase ? vase->node()->getComponent<vm::Rigidbody2D>() : nullptr)
    body->simulated = true;
}

void GK1065::pengzhang(vm::Collider2D*, vm::Node*, std::string type) {
  if (type != BodyTrigger::kEnter) return;
  LevelTool::setSprite(img_role.get(), picturePath("yun"));
  if (vm::Image* lamp = img_deng.get()) lamp->node()->setActive(true);
  if (vm::Image* vase = img_ping.get()) vase->node()->setActive(false);
  LevelTool::showMark(img_cuo.get());
  postSuccess();
}
