/*
 * Plays sprite frame sequences on a node, one clip at a time, and moves between clips by name, by
 * trigger or when a clip ends. Each update first looks for a usable trigger, then advances the
 * clock and either draws the frame for that time or hands over to endClip. Every change of clip
 * goes through play, which resets the clock and the hold flag together.
 */
#include "velmora/Animator.h"

#include <algorithm>
#include <cmath>

#include "velmora/Image.h"
#include "velmora/Node.h"
#include "velmora/SpriteRenderer.h"
#include "velmora/Time.h"
#include "velmora/TypeRegistry.h"

namespace vm {

VM_REGISTER(AnimatorClip) {
  t.field("clipName", &AnimatorClip::clipName);
  t.field("length", &AnimatorClip::length);
  t.field("trigger", &AnimatorClip::trigger);
  t.field("loop", &AnimatorClip::loop);
  t.field("next", &AnimatorClip::next);
  t.field("frames", &AnimatorClip::frames).optional();
  t.field("onEnd", &AnimatorClip::onEnd).optional();
}

VM_REGISTER(Animator) {
  t.field("clips", &Animator::clips);
  t.field("defaultClip", &Animator::defaultClip);
  t.field("speed", &Animator::speed);
}

namespace {

// A clip shorter than this would end several times a frame.
constexpr float kShortest = 1.0f / 120.0f;

float lengthOf(const AnimatorClip& clip) { return std::max(clip.length, kShortest); }

}  // namespace

void Animator::start() {
  // A default name that matches no clip falls through to the first non-null entry.
  if (!defaultClip.empty() && play(defaultClip)) return;
  for (auto& ref : clips)
    if (AnimatorClip* c = ref.get()) {
      play(c->clipName);
      return;
    }
}

AnimatorClip* Animator::findClip(const std::string& name) const {
  for (auto& ref : clips)
    if (AnimatorClip* c = ref.get(); c && c->clipName == name) return c;
  return nullptr;
}

// An unknown name returns false and leaves the running clip untouched. Naming the clip already
// playing restarts it from 0.
bool Animator::play(const std::string& name) {
  AnimatorClip* clip = findClip(name);
  if (!clip) return false;
  current_ = clip;
  time_ = 0;
  holding_ = false;
  show(0);
  return true;
}

std::string Animator::currentClip() const {
  AnimatorClip* c = current_.get();
  return c ? c->clipName : std::string();
}

void Animator::setTrigger(const std::string& name) {
  if (!isTriggerSet(name)) triggers_.push_back(name);
}

void Animator::resetTrigger(const std::string& name) { std::erase(triggers_, name); }

bool Animator::isTriggerSet(const std::string& name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::update() {
  // The first set trigger that a clip listens for starts that clip and is used up.
  for (auto it = triggers_.begin(); it != triggers_.end(); ++it) {
    AnimatorClip* target = nullptr;
    for (auto& ref : clips)
      if (AnimatorClip* c = ref.get(); c && c->trigger == *it) target = target ? target : c;
    // A trigger that no clip listens for stays set for later frames.
    if (!target) continue;
    triggers_.erase(it);
    play(target->clipName);
    return;  // the new clip starts from 0 this frame
  }
  AnimatorClip* clip = current_.get();
  // Tested after the triggers, so a held or stopped animator can still switch clips.
  if (!clip || holding_ || speed <= 0) return;
  time_ += Time::deltaTime() * speed;
  float length = lengthOf(*clip);
  if (time_ < length) {
    show(time_);
    return;
  }
  endClip(*clip);
}

void Animator::endClip(AnimatorClip& clip) {
  float overshoot = time_ - lengthOf(clip);
  show(lengthOf(clip));
  // Kept across the callback so the test below can tell whether the clip is gone before its fields
  // are read.
  Ref<AnimatorClip> ended = &clip;
  clip.onEnd.invoke();
  // A bound method may have started another clip; then that one goes on.
  if (!ended || current_.get() != ended.get() || time_ < lengthOf(clip)) return;
  if (clip.loop) {
    // Carries the surplus into the next round: with length 0.5 and time 1.2 the overshoot 0.7
    // becomes 0.2. onEnd has still run only once.
    time_ = std::fmod(overshoot, lengthOf(clip));
    show(time_);
    return;
  }
  if (!clip.next.empty() && play(clip.next)) return;
  // Stops update from ending the clip again every frame; play clears it.
  holding_ = true;
  time_ = lengthOf(clip);
}

void Animator::show(float t) const {
  AnimatorClip* clip = current_.get();
  if (!clip || clip->frames.empty()) return;
  size_t n = clip->frames.size();
  // For 4 frames over 0.8 s, t = 0.5 gives 2.5, so frame 2. At t = 0.8 the result is 4, which the
  // clamp below turns into frame 3.
  auto index = static_cast<size_t>(t / lengthOf(*clip) * static_cast<float>(n));
  const Sprite& frame = clip->frames[std::min(index, n - 1)];
  if (auto* r = node()->getComponent<SpriteRenderer>())
    r->sprite = frame;
  else if (auto* img = node()->getComponent<Image>())
    img->sprite = frame;
}

}  // namespace vm
