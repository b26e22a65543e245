#include "levels/steer/GK1041.h"

#include "levels/LevelTool.h"
#include "velmora/Input.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1041) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1041::img_cuo);
  t.field("img_role", &GK1041::img_role);
  t.field("tran_yan", &GK1041::tran_yan);
  t.field("img_yanl", &GK1041::img_yanl);
}

void GK1041::initData() {
  if (vm::Image* cuo = img_cuo.get()) cuo->node()->setActive(false);
}

void GK1041::update() {
  if (!isStart) return;
  bool upsideDown = vm::Input::acceleration().y > kUpsideDown;
  bool held = upsideDown && wasUpsideDown;
  wasUpsideDown = upsideDown;
  if (!held) return;
  // Frames, not seconds: in single precision the fiftieth step still leaves a trace, so the
  // sand is through on the 51st held frame.
  s -= kDrain;
  if (vm::Image* cuo = img_cuo.get()) cuo->node()->setActive(true);
  vm::Node* yan = tran_yan.get();
  if (yan) yan->setLocalScale({1, s});
  if (s > 0) return;
  isStart = false;
  if (yan) yan->setActive(false);
  LevelTool::setSprite(img_role.get(), picturePath("kx"));
  postSuccess();
}
