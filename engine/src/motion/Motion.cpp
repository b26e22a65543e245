#include "velmora/Motion.h"

#include "MotionIndicator.h"
#include "MotionKeyboard.h"
#include "MotionSensor.h"
#include "Subsystems.h"
#include "velmora/Engine.h"
#include "velmora/Input.h"
#include "velmora/Settings.h"
#include "velmora/Time.h"

namespace vm {
namespace {

struct MotionState {
  Motion::Source source = Motion::Source::Keyboard;
  bool scripted = false;
  Vec3 scriptedValue{0, -1, 0};
  bool shakePending = false;
  // What this module wrote last; anything else found in Input was set from outside.
  Vec3 lastWritten{0, -1, 0};
  int indicatorOverride = -1;  // -1: follow the setting and the run mode
  // When the phone last moved or a motion key was used (unscaled time).
  float lastActivity = -1e9f;
  MotionKeyboard keyboard;
  MotionSensor sensor;
  MotionIndicator indicator;
};

MotionState& state() {
  static MotionState s;
  return s;
}

void readFrame() {
  MotionState& s = state();
  Vec3 seen = Input::acceleration();
  if (!(seen == s.lastWritten)) {
    s.scripted = true;
    s.scriptedValue = seen;
  }
  bool jolt = s.shakePending || Input::getKeyDown(Key::Shake);
  s.shakePending = false;

  Vec3 reading;
  if (s.scripted) {
    s.source = Motion::Source::Script;
    reading = s.scriptedValue;
  } else if (s.sensor.isOpen() && s.sensor.read(reading)) {
    s.source = Motion::Source::Sensor;
  } else {
    s.source = Motion::Source::Keyboard;
    s.keyboard.update(Time::unscaledDeltaTime());
    reading = s.keyboard.reading();
  }
  if (jolt) reading.y += Motion::kShakeJolt;
  bool keyHeld = false;
  for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down, Key::Flip, Key::Flat, Key::Reset})
    keyHeld = keyHeld || Input::getKey(k);
  Vec3 d{reading.x - s.lastWritten.x, reading.y - s.lastWritten.y, reading.z - s.lastWritten.z};
  if (keyHeld || jolt || d.x * d.x + d.y * d.y + d.z * d.z > 1e-6f)
    s.lastActivity = Time::unscaledTime();
  Input::setAcceleration(reading);
  s.lastWritten = reading;
}

}  // namespace

Vec3 Motion::acceleration() { return Input::acceleration(); }
Motion::Source Motion::source() { return state().source; }

void Motion::setScripted(bool scripted) {
  MotionState& s = state();
  s.scripted = scripted;
  if (scripted) s.scriptedValue = Input::acceleration();
}

bool Motion::scripted() { return state().scripted; }

void Motion::setScriptedAcceleration(Vec3 g) {
  MotionState& s = state();
  s.scripted = true;
  s.scriptedValue = g;
  // Readers before the next frame see it at once, and the next frame keeps it.
  Input::setAcceleration(g);
  s.lastWritten = g;
}

void Motion::shake() { state().shakePending = true; }

void Motion::setIndicatorVisible(bool visible) { state().indicatorOverride = visible ? 1 : 0; }

bool Motion::indicatorVisible() {
  int o = state().indicatorOverride;
  if (o >= 0) return o == 1;
  std::string setting = Settings::instance().get("motion-indicator");
  if (setting == "0") return false;
  if (setting == "1") return true;
  // By default only in a window, and only while the phone moves or a motion key is in use
  // and a moment after: a panel always on screen would hide some of the game.
  if (Engine::instance().headless()) return false;
  return Time::unscaledTime() - state().lastActivity < kIndicatorLinger;
}

void installMotion(Engine& e) {
  MotionState& s = state();
  s.sensor.close();
  s = MotionState();
  if (!e.headless()) s.sensor.open();
  e.addPhaseHook(FramePhase::Input, readFrame);
  // After the game's own late updates, so the panel is in place and on top when the frame is
  // drawn (whether that frame is drawn at once or only when read).
  e.addPhaseHook(FramePhase::LateUpdate, [] {
    state().indicator.update(Input::acceleration(), Motion::indicatorVisible());
  });
}

}  // namespace vm
