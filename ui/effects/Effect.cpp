/*
 * Supplies the sprite-renderer fade that FrameEffect leaves open and registers the effect's fields
 * and methods.
 */
#include "ui/effects/Effect.h"

#include "velmora/Tween.h"
#include "velmora/TypeRegistry.h"

void Effect::fadeOut(float seconds, std::function<void()> done) {
  // `done` carries the end-of-pass work, so the pass's action waits until the fade completes.
  vm::Tweens::fade(res.get(), 0, seconds).onComplete(std::move(done));
}

VM_REGISTER(Effect) {
  t.field("sprs", &Effect::sprs);
  t.field("sp", &Effect::sp);
  t.field("isLoop", &Effect::isLoop);
  t.field("isHide", &Effect::isHide);
  t.field("tranDelay", &Effect::tranDelay);
  t.field("loopCount", &Effect::loopCount);
  t.field("loopdelay", &Effect::loopdelay);
  t.method("stop", &Effect::stop);
  t.method("setTran", &Effect::setTran);
  t.method("setSp", &Effect::setSp);
}
