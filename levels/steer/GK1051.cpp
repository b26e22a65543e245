/*
 * Turns a node to follow the accelerometer and reports success once the angle has stayed long
 * enough in a narrow window; a frame outside it restarts the timing.
 */
#include "levels/steer/GK1051.h"

#include <cmath>

#include "velmora/Input.h"
#include "velmora/Time.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1051) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1051::img_cuo);
  t.field("tran_num", &GK1051::tran_num);
}

// A reading of (0, 1) gives 90 + 90 = 180. The jump in atan2 falls at -90 and 270 here, well away
// from the solving window.
int GK1051::angleOf(float x, float y) {
  return static_cast<int>(std::ceil(std::atan2(y, x) * 57.29578f + 90.0f));
}

void GK1051::initData() {
  if (vm::Image* cuo = img_cuo.get()) cuo->node()->setActive(false);
}

void GK1051::update() {
  if (!isStart) return;
  vm::Vec3 g = vm::Input::acceleration();
  int a = angleOf(g.x, g.y);
  if (vm::Node* num = tran_num.get()) num->setLocalRotation(static_cast<float>(a));
  if (a < kFrom || a > kTo) {
    upsideDownFor = 0;
    return;
  }
  upsideDownFor += vm::Time::deltaTime();
  if (upsideDownFor < kHoldSeconds) return;
  if (vm::Image* cuo = img_cuo.get()) cuo->node()->setActive(true);
  // The number stays at this angle from now on.
  isStart = false;
  postSuccess();
}
