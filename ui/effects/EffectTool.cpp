/*
 * Builds back-and-forth animations from two tweens, where completing the first starts the second.
 * Completing the second calls the same function again, which tests that the node is still active
 * before another cycle; the scale functions do so only when looping. Between legs the target is
 * held through a vm::Ref, so a callback that finds it null ends the chain.
 */
#include "ui/effects/EffectTool.h"

#include <utility>

#include "velmora/Image.h"
#include "velmora/Node.h"
#include "velmora/Object.h"
#include "velmora/Tween.h"

namespace {

// Every cycle starts with this check, so a repeating animation ends at the first cycle start
// that finds its node switched off.
bool live(vm::Node* t) { return t && t->activeInHierarchy(); }

}  // namespace

void EffectTool::ppMoveAnchorPosX(vm::Node* t, float val, float time) {
  if (!live(t)) return;
  vm::Ref<vm::Node> ref(t);
  // Each leg starts from the position read at that moment, not from a remembered origin. From x =
  // 10 with val = 5 the legs go to 15 and back to 10; if something else moves the node in between,
  // later legs shift with it.
  vm::Tweens::moveAnchoredX(t, t->anchoredPosition().x + val, time).onComplete([ref, val, time] {
    vm::Node* n = ref.get();
    if (!n) return;
    vm::Tweens::moveAnchoredX(n, n->anchoredPosition().x - val, time).onComplete([ref, val, time] {
      ppMoveAnchorPosX(ref.get(), val, time);
    });
  });
}

void EffectTool::ppMoveAnchorPosY(vm::Node* t, float val, float time) {
  if (!live(t)) return;
  vm::Ref<vm::Node> ref(t);
  vm::Tweens::moveAnchoredY(t, t->anchoredPosition().y + val, time).onComplete([ref, val, time] {
    vm::Node* n = ref.get();
    if (!n) return;
    vm::Tweens::moveAnchoredY(n, n->anchoredPosition().y - val, time).onComplete([ref, val, time] {
      ppMoveAnchorPosY(ref.get(), val, time);
    });
  });
}

void EffectTool::ppMoveX(vm::Node* t, float val, float time) {
  if (!live(t)) return;
  vm::Ref<vm::Node> ref(t);
  vm::Tweens::moveLocalX(t, t->localPosition().x + val, time).onComplete([ref, val, time] {
    vm::Node* n = ref.get();
    if (!n) return;
    vm::Tweens::moveLocalX(n, n->localPosition().x - val, time).onComplete([ref, val, time] {
      ppMoveX(ref.get(), val, time);
    });
  });
}

void EffectTool::ppMoveY(vm::Node* t, float val, float time) {
  if (!live(t)) return;
  vm::Ref<vm::Node> ref(t);
  vm::Tweens::moveLocalY(t, t->localPosition().y + val, time).onComplete([ref, val, time] {
    vm::Node* n = ref.get();
    if (!n) return;
    vm::Tweens::moveLocalY(n, n->localPosition().y - val, time).onComplete([ref, val, time] {
      ppMoveY(ref.get(), val, time);
    });
  });
}

void EffectTool::ppScale(vm::Node* t, float val, float time, bool loop,
                         std::function<void()> action) {
  if (!live(t)) return;
  vm::Ref<vm::Node> ref(t);
  // The targets are absolute and replace the node's own scale: with val = 0.1 it goes to 1.1, then
  // 0.9, and a looping cycle next climbs from 0.9 to 1.1.
  vm::Tweens::scale(t, 1 + val, time)
      .onComplete([ref, val, time, loop, action = std::move(action)] {
        vm::Node* n = ref.get();
        if (!n) return;
        // The second leg ends below 1: the pulse leaves the node slightly shrunk.
        vm::Tweens::scale(n, 1 - val, time).onComplete([ref, val, time, loop, action] {
          if (loop) {
            // Dropping `action` here changes nothing, since it runs only when `loop` is false.
            ppScale(ref.get(), val, time, loop, nullptr);
            return;
          }
          if (action) action();
        });
      });
}

void EffectTool::ppScaleX(vm::Node* t, float val, float time, bool loop) {
  if (!live(t)) return;
  vm::Ref<vm::Node> ref(t);
  vm::Tweens::scaleX(t, 1 + val, time).onComplete([ref, val, time, loop] {
    vm::Node* n = ref.get();
    if (!n) return;
    // Comes back to exactly 1, unlike ppScale, so a finished pulse leaves x unscaled.
    vm::Tweens::scaleX(n, 1, time).onComplete([ref, val, time, loop] {
      if (loop) ppScaleX(ref.get(), val, time, loop);
    });
  });
}

void EffectTool::ppScaleY(vm::Node* t, float val, float time, bool loop) {
  if (!live(t)) return;
  vm::Ref<vm::Node> ref(t);
  vm::Tweens::scaleY(t, 1 + val, time).onComplete([ref, val, time, loop] {
    vm::Node* n = ref.get();
    if (!n) return;
    vm::Tweens::scaleY(n, 1, time).onComplete([ref, val, time, loop] {
      if (loop) ppScaleY(ref.get(), val, time, loop);
    });
  });
}

void EffectTool::ppFade(vm::Image* img, float time) {
  // The null test must come first because the image's node is read right after it; the repeat call
  // below passes null once the image is gone.
  if (!img || !live(img->node())) return;
  vm::Ref<vm::Image> ref(img);
  vm::Tweens::fade(img, 0, time).onComplete([ref, time] {
    vm::Image* i = ref.get();
    if (!i) return;
    vm::Tweens::fade(i, 1, time).onComplete([ref, time] { ppFade(ref.get(), time); });
  });
}
