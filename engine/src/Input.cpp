#include "velmora/Input.h"

namespace vm {
namespace {
struct State {
  Vec2 pointer;
  bool down = false;         // held this frame
  bool pendingDown = false;  // what the backend reported since the last frame
  bool pressedEdge = false, releasedEdge = false;
  bool sawPress = false, sawRelease = false;
  int touchOverride = -1;
  Vec3 accel{0, -1, 0};
} s;
}  // namespace

Vec2 Input::mousePosition() { return s.pointer; }
bool Input::getMouseButton(int button) { return button == 0 && s.down; }
bool Input::getMouseButtonDown(int button) { return button == 0 && s.pressedEdge; }
bool Input::getMouseButtonUp(int button) { return button == 0 && s.releasedEdge; }
int Input::touchCount() { return s.touchOverride >= 0 ? s.touchOverride : (s.down ? 1 : 0); }
Vec3 Input::acceleration() { return s.accel; }

void Input::setPointer(Vec2 p) { s.pointer = p; }
void Input::setButton(bool down) {
  if (down && !s.pendingDown) s.sawPress = true;
  if (!down && s.pendingDown) s.sawRelease = true;
  s.pendingDown = down;
}
void Input::setTouchCount(int count) { s.touchOverride = count; }
void Input::setAcceleration(Vec3 g) { s.accel = g; }

void Input::beginFrame() {
  // A press and release inside one frame still shows both edges, the release on the next frame.
  s.pressedEdge = s.sawPress;
  s.releasedEdge = s.sawRelease && !s.sawPress;
  if (s.sawPress && s.sawRelease && !s.pendingDown) {
    s.down = true;
    s.sawPress = false;
    s.sawRelease = true;
    return;
  }
  s.down = s.pendingDown;
  s.sawPress = s.sawRelease = false;
}

void Input::reset() { s = State{}; }

}  // namespace vm
