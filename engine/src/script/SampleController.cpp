#include "script/SampleController.h"

#include <cmath>

#include "velmora/Node.h"
#include "velmora/Time.h"
#include "velmora/TypeRegistry.h"

namespace vm {
namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr float kPulsePeriod = 1.2f;  // seconds
constexpr float kFadePeriod = 2.4f;
constexpr float kSlidePeriod = 3.0f;
constexpr float kSlideReach = 260.0f;  // layout units either side: past the mask's edges
}  // namespace

void SampleController::onButtonClick() {
  ++clicks_;
  if (Text* t = message.get()) t->text = "点击了 " + std::to_string(clicks_) + " 次";
}

void SampleController::start() {
  delayCall(kDelaySeconds, [this] {
    if (Text* t = delayed.get()) t->text = "一秒过去了";
  });
  // TODO: a looping yoyo scale tween once the tween library is in; a routine does it meanwhile.
  // The phase lives in a member: the routine's function object is not guaranteed to keep
  // state between frames.
  startRoutine([this](float dt) {
    pulseTime_ += dt;
    if (Node* n = pulse.get()) {
      float s = 1.0f + 0.08f * std::sin(pulseTime_ * kTwoPi / kPulsePeriod);
      n->setLocalScale({s, s});
    }
    return false;
  });
}

void SampleController::update() {
  elapsed_ += Time::deltaTime();
  if (CanvasGroup* g = fadeGroup.get())
    g->alpha = 0.3f + 0.7f * (0.5f + 0.5f * std::cos(elapsed_ * kTwoPi / kFadePeriod));
  if (Node* n = strip.get()) {
    Vec2 p = n->anchoredPosition();
    n->setAnchoredPosition({kSlideReach * std::sin(elapsed_ * kTwoPi / kSlidePeriod), p.y});
  }
}

}  // namespace vm

using vm::SampleController;

VM_REGISTER(SampleController) {
  t.field("message", &SampleController::message);
  t.field("delayed", &SampleController::delayed);
  t.field("pulse", &SampleController::pulse);
  t.field("fadeGroup", &SampleController::fadeGroup);
  t.field("strip", &SampleController::strip);
  t.method("onButtonClick", &SampleController::onButtonClick);
}
