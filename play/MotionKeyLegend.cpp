#include "play/MotionKeyLegend.h"

#include <algorithm>

#include "play/MotionKeys.h"
#include "velmora/Node.h"
#include "velmora/Time.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(MotionKeyLegend) { t.field("txt_keys", &MotionKeyLegend::txt_keys); }

void MotionKeyLegend::showFor(int gk, LevelMotion use) {
  std::string text = MotionKeys::legend(use);
  if (text.empty() || !MotionKeys::keysStandIn() || !shownLevels_.insert(gk).second) return;
  if (txt_keys) txt_keys->text = text;
  left_ = kShownSeconds + kFadeSeconds;
  current_ = gk;
  if (auto* group = node()->getComponent<vm::CanvasGroup>()) group->alpha = 1;
  node()->setActive(true);
}

void MotionKeyLegend::hideNow() {
  // A legend taken away before anyone could read it (the level left at once, reloaded) has
  // not been shown: the level shows it again next time.
  if (shown() && kShownSeconds + kFadeSeconds - left_ < kReadSeconds) shownLevels_.erase(current_);
  left_ = 0;
  node()->setActive(false);
}

bool MotionKeyLegend::shown() const { return node()->activeSelf(); }

void MotionKeyLegend::update() {
  left_ -= vm::Time::deltaTime();
  if (left_ <= 0) {
    hideNow();
    return;
  }
  if (auto* group = node()->getComponent<vm::CanvasGroup>())
    group->alpha = std::min(1.0f, left_ / kFadeSeconds);
}
