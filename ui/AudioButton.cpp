#include "ui/AudioButton.h"

#include "ui/effects/EffectTool.h"
#include "ui/AudioMgr.h"
#include "velmora/Node.h"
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
  EffectTool::ppScale(node(), pulseAmount, pulseTime, false, [ref] {
    if (AudioButton* b = ref.get()) b->isPlaying = false;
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
