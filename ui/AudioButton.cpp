#include "ui/AudioButton.h"

#include "ui/AudioMgr.h"
#include "ui/effects/EffectTool.h"
#include "velmora/Node.h"
#include "velmora/Tween.h"
#include "velmora/TypeRegistry.h"

void AudioButton::onPointerClick(vm::PointerEventData& eventData) {
  if (eventData.button != 0) return;
  click();
}

void AudioButton::click() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  press();
  AudioMgr::play(AudioMgr::clickSound);
  if (isPlaying) return;
  isPlaying = true;
  if (!enplay) return;
  vm::Ref<AudioButton> ref(this);
  // The shared pulse ends below its start; a button left 5 % smaller after its first click
  // looks broken, so it settles back to the scale it rests at.
  vm::Vec3 resting = node()->localScale();
  EffectTool::ppScale(node(), pulseAmount, pulseTime, false, [ref, resting] {
    AudioButton* b = ref.get();
    if (!b) return;
    vm::Tweens::scale(b->node(), vm::Vec2{resting.x, resting.y}, settleTime).onComplete([ref] {
      if (AudioButton* done = ref.get()) done->isPlaying = false;
    });
  });
}

void AudioButton::setIsPlay(bool _enplay) {
  enplay = _enplay;
  if (!enplay) transition = vm::SelectableTransition::None;
}

VM_REGISTER(AudioButton) {
  t.base("Button");
  t.field("enplay", &AudioButton::enplay);
  t.field("isPlaying", &AudioButton::isPlaying);
  t.method("click", &AudioButton::click);
  t.method("setIsPlay", &AudioButton::setIsPlay);
}
