/*
 * Switches a list entry between its resting look and a completed look that fades out after a
 * delay. The two looks share fadeRoutine_, the id of the pending delay or 0 when there is none;
 * reset and playAnim both cancel it before going on. The fade itself is a pair of tweens, which
 * reset has to kill separately.
 */
#include "leftovers/bb/BbComplete.h"

#include "core/GameManager.h"
#include "ui/TimerDelay.h"
#include "velmora/Sprite.h"
#include "velmora/Tween.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(BbComplete) {
  t.field("img", &BbComplete::img);
  t.field("txt", &BbComplete::txt);
  t.method("playAnim", &BbComplete::playAnim);
  t.method("reset", &BbComplete::reset);
}

namespace {

constexpr vm::Color kRestText{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};
constexpr vm::Color kDoneText{1 / 255.0f, 204 / 255.0f, 27 / 255.0f, 1};

}  // namespace

void BbComplete::awake() { gameManager = &GameManager::Instance(); }

void BbComplete::updateCell(std::shared_ptr<BbCompleteVo> vo) {
  reset();
  itemVo = std::move(vo);
}

void BbComplete::reset() {
  // An entry shown again must not fade out under its new relation.
  if (fadeRoutine_) stopRoutine(fadeRoutine_);
  fadeRoutine_ = 0;
  if (vm::Image* i = img.get()) {
    // Killed before the colour is set, or a running fade would go on lowering the alpha restored
    // here.
    vm::Tweens::kill(i);
    i->sprite = vm::Sprite::load(kRestSprite);
    i->color = vm::Color::white();
  }
  if (vm::Text* t = txt.get()) {
    vm::Tweens::kill(t);
    t->color = kRestText;
  }
}

void BbComplete::playAnim() {
  if (vm::Image* i = img.get()) i->sprite = vm::Sprite::load(kDoneSprite);
  if (vm::Text* t = txt.get()) t->color = kDoneText;
  if (fadeRoutine_) stopRoutine(fadeRoutine_);
  fadeRoutine_ = TimerDelay::DelayToInvoke(
      this,
      [this] {
        // The delay has run out, so its id is forgotten and a later reset does not try to stop it.
        fadeRoutine_ = 0;
        if (vm::Image* i = img.get()) vm::Tweens::fade(i, 0, kFadeTime);
        if (vm::Text* t = txt.get()) vm::Tweens::fade(t, 0, kFadeTime);
      },
      kFadeDelay);
}
