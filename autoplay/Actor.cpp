/*
 * Plays the game from inside the process: it sets the pointer, button, touch and motion state,
 * then runs engine frames that see it. Targets are resolved to nodes by the script runner and
 * turned into screen points for the input methods. Every frame goes through step, which checks for
 * quitting and the frame limit, counts the frame and calls the hook.
 */
#include "autoplay/Actor.h"

#include <algorithm>
#include <cmath>

#include "velmora/Engine.h"
#include "velmora/Input.h"
#include "velmora/Motion.h"
#include "velmora/Node.h"
#include "velmora/ScriptRunner.h"

namespace autoplay {

vm::Node* Actor::find(const std::string& target) const {
  std::string error;
  vm::Node* node = vm::ScriptRunner::findTarget(target, &error);
  if (!node) throw SolverError(error.empty() ? "no target " + target : error);
  return node;
}

vm::Node* Actor::tryFind(const std::string& target) const {
  std::string error;
  return vm::ScriptRunner::findTarget(target, &error);
}

bool Actor::visible(const std::string& target) const {
  vm::Node* node = tryFind(target);
  return node && node->activeInHierarchy() && vm::ScriptRunner::onScreen(node);
}

vm::Vec2 Actor::point(const std::string& target) const {
  vm::Node* node = find(target);
  vm::Vec2 p = vm::ScriptRunner::screenPoint(node);
  vm::Vec2 size = screen();
  // A finger cannot touch what is not on the screen.
  if (p.x < 0 || p.y < 0 || p.x > size.x || p.y > size.y)
    throw SolverError(target + " has its centre off screen");
  return p;
}

// Unlike point, this does not refuse a place off the screen. For a node without a rect the size is
// zero, so each fraction gives the node's own screen point.
vm::Vec2 Actor::pointIn(const std::string& target, vm::Vec2 fraction) const {
  vm::Rect r = rect(target);
  return {r.x + r.w * fraction.x, r.y + r.h * fraction.y};
}

vm::Rect Actor::rect(const std::string& target) const {
  vm::Node* node = find(target);
  if (!node->isRect()) {
    vm::Vec2 p = vm::ScriptRunner::screenPoint(node);
    return {p.x, p.y, 0, 0};
  }
  return node->worldBounds();
}

vm::Vec2 Actor::screen() const { return vm::Engine::instance().screenSize(); }

void Actor::tap(vm::Vec2 screenPoint) {
  press(screenPoint);
  release();
}

// The state is set before the frame runs, so that this frame already sees the finger down.
void Actor::press(vm::Vec2 screenPoint) {
  vm::Input::setPointer(screenPoint);
  vm::Input::setButton(true);
  step();
}

void Actor::move(vm::Vec2 screenPoint) {
  vm::Input::setPointer(screenPoint);
  step();
}

void Actor::release() {
  vm::Input::setButton(false);
  step();
}

void Actor::drag(vm::Vec2 from, vm::Vec2 to, float seconds) {
  // 0.3 s gives 18 moves, 20 frames in all with the press and the release. At least one move is
  // made, so even a drag of 0 s reaches `to` before the finger lifts.
  int steps = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
  press(from);
  for (int k = 1; k <= steps; ++k)
    move(vm::Vec2::lerp(from, to, static_cast<float>(k) / static_cast<float>(steps)));
  release();
}

void Actor::hold(vm::Vec2 screenPoint, float seconds) {
  press(screenPoint);
  wait(seconds);
  release();
}

void Actor::touches(int count) { vm::Input::setTouchCount(count); }

void Actor::accel(vm::Vec3 g) { vm::Motion::setScriptedAcceleration(g); }

void Actor::shake() {
  vm::Motion::shake();
  step();
}

void Actor::frames(int count) {
  for (int i = 0; i < count; ++i) step();
}

// Rounds to the nearest frame: 0.5 s is 30 frames, and less than half a frame runs none.
void Actor::wait(float seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }

bool Actor::waitUntil(const std::function<bool()>& done, float maxSeconds) {
  int limit = static_cast<int>(std::lround(maxSeconds / kFrame));
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    step();
  }
  // A last look, so a condition met by the final frame still counts; with maxSeconds 0 this is the
  // only check and no frame runs.
  return done();
}

bool Actor::screenshot(const std::string& file) const {
  // The script runner owns the backend's screenshot; a one-line script reaches it.
  std::string quoted = "\"";
  for (char c : file) {
    // Escapes quotes and backslashes so the name stays one quoted argument: a"b is sent as "a\"b".
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  vm::ScriptRunner runner;
  return runner.run("screenshot " + quoted, ".", "autoplay screenshot").ok;
}

void Actor::step() {
  vm::Engine& engine = vm::Engine::instance();
  if (engine.quitRequested()) throw SolverError("the game quit");
  // Tested before the frame, so a refused frame is neither run nor counted: with a limit of 100
  // the 100th frame runs and the next call throws.
  if (frameLimit_ && frames_ >= frameLimit_)
    throw SolverError("timed out after " + std::to_string(frames_) + " frames");
  engine.step(kFrame);
  ++frames_;
  // Called after the count goes up, so the hook sees a frameCount() that includes the frame just
  // run.
  if (frameHook_) frameHook_();
}

}  // namespace autoplay
