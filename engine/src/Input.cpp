/*
 * Collects input as the platform reports it and turns it into a picture that holds for one frame.
 * The setters for buttons and keys write only pending state; beginFrame, which the engine calls
 * after polling the backend and before the frame's phases, publishes it as the held flags and
 * edges the getters read. Pointer, touch count and acceleration skip that step and show at once.
 * Everything lives in one file-level State without a lock.
 */
#include "velmora/Input.h"

#include <array>

namespace vm {
namespace {

struct KeyName {
  Key key;
  const char* cap;
  const char* name;
  const char* alias;  // the key's letter where the name is its meaning
};

// The window backend binds the same keys: F flips, L lays flat, S shakes, R resets.
constexpr std::array<KeyName, static_cast<size_t>(Key::Count)> kKeys{{
    {Key::Left, "\u2190", "left", ""},
    {Key::Right, "\u2192", "right", ""},
    {Key::Up, "\u2191", "up", ""},
    {Key::Down, "\u2193", "down", ""},
    {Key::Flip, "F", "flip", "f"},
    {Key::Flat, "L", "flat", "l"},
    {Key::Shake, "S", "shake", "s"},
    {Key::Reset, "R", "reset", "r"},
    {Key::Space, "Space", "space", ""},
    {Key::Escape, "Esc", "escape", "esc"},
    {Key::Digit0, "0", "0", ""},
    {Key::Digit1, "1", "1", ""},
    {Key::Digit2, "2", "2", ""},
    {Key::Digit3, "3", "3", ""},
    {Key::Digit4, "4", "4", ""},
    {Key::Digit5, "5", "5", ""},
    {Key::Digit6, "6", "6", ""},
    {Key::Digit7, "7", "7", ""},
    {Key::Digit8, "8", "8", ""},
    {Key::Digit9, "9", "9", ""},
    {Key::Enter, "Enter", "enter", "return"},
    {Key::Backspace, "Backspace", "backspace", ""},
}};

// keyCap indexes the table by key, so the order matters. A forgotten entry fails too: the array's
// zero-filled tail would repeat key 0.
constexpr bool namedInOrder() {
  for (size_t i = 0; i < kKeys.size(); ++i)
    if (kKeys[i].key != static_cast<Key>(i)) return false;
  return true;
}
static_assert(namedInOrder(), "kKeys lists every key in the order of Key");

struct State {
  Vec2 pointer;
  bool down = false;         // held this frame
  bool pendingDown = false;  // what the backend reported since the last frame
  bool pressedEdge = false, releasedEdge = false;
  // Edges since the last beginFrame; after a tap, sawRelease is carried into the next one.
  bool sawPress = false, sawRelease = false;
  int touchOverride = -1;
  Vec3 accel{0, -1, 0};
  bool keys[static_cast<int>(Key::Count)] = {};
  bool keysPending[static_cast<int>(Key::Count)] = {};
  bool keysDown[static_cast<int>(Key::Count)] = {};         // this frame's edges
  bool keysDownPending[static_cast<int>(Key::Count)] = {};  // edges since the last frame
} s;
}  // namespace

const char* keyCap(Key key) {
  auto i = static_cast<size_t>(key);
  return i < kKeys.size() ? kKeys[i].cap : "?";
}

// Matches exactly and ignores caps: "f" and "flip" find Flip, "F" finds nothing.
std::optional<Key> keyNamed(std::string_view name) {
  for (const KeyName& k : kKeys)
    if (name == k.name || (*k.alias && name == k.alias)) return k.key;
  return std::nullopt;
}

Vec2 Input::mousePosition() { return s.pointer; }
bool Input::getMouseButton(int button) { return button == 0 && s.down; }
bool Input::getMouseButtonDown(int button) { return button == 0 && s.pressedEdge; }
bool Input::getMouseButtonUp(int button) { return button == 0 && s.releasedEdge; }
// An override of 0 counts as no touch even while the button is held; only a negative one lets the
// button decide.
int Input::touchCount() { return s.touchOverride >= 0 ? s.touchOverride : (s.down ? 1 : 0); }
Vec3 Input::acceleration() { return s.accel; }

void Input::setPointer(Vec2 p) { s.pointer = p; }
void Input::setButton(bool down) {
  // Compared with the pending state, so a repeated report makes no second edge.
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
  // A tap between two frames: this frame shows the press with down true and keeps sawRelease; the
  // next shows the release with down false.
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
