/*
 * Words the Chinese sentences that tell a desktop player which keys replace tilting, flipping or
 * shaking the phone. legend and hintLine both take their parts from moveOf and differ in the
 * wording around them. Neither consults keysStandIn, so they return text whatever the motion
 * source is.
 */
#include "play/MotionKeys.h"

#include "velmora/Input.h"
#include "velmora/Motion.h"

namespace {

// The keys and the move of the phone each stands for.
struct Move {
  std::string keys;
  std::string what;
};

Move moveOf(LevelMotion use) {
  switch (use) {
    case LevelMotion::None:
      break;
    case LevelMotion::Tilt:
      return {std::string("方向键 ") + vm::keyCap(vm::Key::Left) + vm::keyCap(vm::Key::Right) +
                  vm::keyCap(vm::Key::Up) + vm::keyCap(vm::Key::Down),
              "倾斜手机（按住）"};
    case LevelMotion::Flip:
      return {std::string(" ") + vm::keyCap(vm::Key::Flip) + " 键", "把手机倒过来（再按翻回）"};
    case LevelMotion::Shake:
      return {std::string(" ") + vm::keyCap(vm::Key::Shake) + " 键", "摇一摇手机"};
  }
  // Reached for None; the empty keys make both callers return an empty string.
  return {};
}

}  // namespace

bool MotionKeys::keysStandIn() { return vm::Motion::source() == vm::Motion::Source::Keyboard; }

std::string MotionKeys::legend(LevelMotion use) {
  Move m = moveOf(use);
  return m.keys.empty() ? std::string() : "电脑上：按" + m.keys + " = " + m.what;
}

std::string MotionKeys::hintLine(LevelMotion use) {
  Move m = moveOf(use);
  return m.keys.empty() ? std::string() : "电脑上按" + m.keys + "代替" + m.what + "。";
}
