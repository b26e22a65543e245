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
  bool keys[static_cast<int>(Key::Count)] = {};
  bool keysPending[static_cast<int>(Key::Count)] = {};
  bool keysDown[static_cast<int>(Key::Count)] = {};         // this frame's edges
  bool keysDownPending[static_cast<int>(Key::Count)] = {};  // edges since the last frame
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

bool Input::getKey(Key key) { return s.keys[static_cast<int>(key)]; }
bool Input::getKeyDown(Key key) { return s.keysDown[static_cast<int>(key)]; }
void Input::setKey(Key key, bool down) {
  int k = static_cast<int>(key);
  if (down && !s.keysPending[k]) s.keysDownPending[k] = true;
  s.keysPending[k] = down;
}

void Input::beginFrame() {
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
    s.keysDown[k] = s.keysDownPending[k];
    s.keys[k] = s.keysPending[k] || s.keysDownPending[k];  // a tap inside one frame still counts
    s.keysDownPending[k] = false;
  }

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
