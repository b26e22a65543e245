/*
 * Supplies the image fade that FrameEffect leaves open and registers the fields and methods under
 * their names.
 */
#include "ui/effects/UIEffect.h"

#include "velmora/Tween.h"
#include "velmora/TypeRegistry.h"

void UIEffect::fadeOut(float seconds, std::function<void()> done) {
  // FrameEffect calls this only for a nonzero tranDelay; `done` then runs the pass's action after
  // the fade.
  vm::Tweens::fade(res.get(), 0, seconds).onComplete(std::move(done));
}

VM_REGISTER(UIEffect) {
  t.field("sprs", &UIEffect::sprs);
  t.field("sp", &UIEffect::sp);
  t.field("isLoop", &UIEffect::isLoop);
  t.field("isHide", &UIEffect::isHide);
  t.field("tranDelay", &UIEffect::tranDelay);
  t.field("loopCount", &UIEffect::loopCount);
  t.field("loopdelay", &UIEffect::loopdelay);
  t.method("stop", &UIEffect::stop);
  t.method("setTran", &UIEffect::setTran);
  t.method("setSp", &UIEffect::setSp);
}
