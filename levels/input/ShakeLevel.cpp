#include "levels/input/ShakeLevel.h"

#include "velmora/Image.h"
#include "velmora/Node.h"

void ShakeLevel::update() {
  // Read first: the guard must not keep the detector from seeing every frame.
  if (!shake.read() || !waitsForShake()) return;
  onShake();
  isHuang = true;
}

bool ShakeLevel::markHidden(const vm::Image* mark) { return mark && !mark->node()->activeSelf(); }

void ShakeLevel::hideMark(vm::Image* mark) {
  if (mark) mark->node()->setActive(false);
}
