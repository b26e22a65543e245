/*
 * Plays the click sound on press, after the base button has handled the event.
 */
#include "ui/GameButton.h"

#include "ui/AudioMgr.h"
#include "velmora/TypeRegistry.h"

void GameButton::onPointerDown(vm::PointerEventData& eventData) {
  vm::Button::onPointerDown(eventData);
  AudioMgr::play(AudioMgr::clickSound);
}

VM_REGISTER(GameButton) { t.base("Button"); }
