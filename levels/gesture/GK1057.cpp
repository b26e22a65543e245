/*
 * Turns the square while a drag is held and judges its angle on release. A press records the
 * pointer, update adds each frame's vertical movement to the angle, and the release stops the
 * turning before checking the result.
 */
#include "levels/gesture/GK1057.h"

#include <cmath>

#include "levels/input/DragRules.h"
#include "velmora/Input.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1057) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1057::img_cuo);
  t.field("tran_jia", &GK1057::tran_jia);
  t.method("startDragYun", &GK1057::startDragYun);
  t.method("moveDragYun", &GK1057::ignoreMove);
  t.method("endDragYun", &GK1057::endDragYun);
}

void GK1057::initData() { DragRules::hideMark(img_cuo.get()); }

void GK1057::startDragYun(vm::Node*) {
  isDrag = true;
  startVec = vm::Vec3(vm::Input::mousePosition());
}

void GK1057::update() {
  vm::Node* jia = tran_jia.get();
  if (!isDrag || !jia) return;
  vm::Vec2 pointer = vm::Input::mousePosition();
  // One degree per pixel of vertical movement since the last frame.
  angle += pointer.y - startVec.y;
  jia->setLocalRotation(angle);
  // The reference point moves along with the pointer; otherwise the whole distance since the press
  // would be added again every frame.
  startVec = vm::Vec3(pointer);
}

void GK1057::endDragYun(vm::Node*) {
  isDrag = false;
  vm::Node* jia = tran_jia.get();
  if (!jia || !isDiagonal(normalised(jia->localRotation()))) return;
  DragRules::showMark(img_cuo.get());
  postSuccess();
}

float GK1057::normalised(float degrees) {
  // fmod keeps the sign of its input, so -405 gives -45, which the next line turns into 315.
  float z = std::fmod(degrees, 360.0f);
  return z < 0 ? z + 360 : z;
}

bool GK1057::isDiagonal(float z) {
  // Every diagonal and its negative, so an unnormalised angle is judged the same way.
  for (float diagonal : {45.0f, 135.0f, 225.0f, 315.0f})
    if (std::fabs(std::fabs(z) - diagonal) < 5) return true;
  return false;
}
