/*
 * Switches music and sound effects. Each toggle flips a value held by the game manager, swaps its
 * picture pair, saves, and applies the change to the audio manager; 1 means on and anything else
 * off. Music keeps going through loopAudio, which passes itself on as the callback of each play
 * and reads the setting again on every pass.
 */
#include "home/SetDialog.h"

#include "core/GameManager.h"
#include "ui/AudioMgr.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(SetDialog) {
  t.base("BaseDialog");
  t.field("imgyy1", &SetDialog::imgyy1);
  t.field("imgyy2", &SetDialog::imgyy2);
  t.field("imgyx1", &SetDialog::imgyx1);
  t.field("imgyx2", &SetDialog::imgyx2);
  t.method("onYinyueToggle", &SetDialog::onYinyueToggle);
  t.method("onYinxiaoToggle", &SetDialog::onYinxiaoToggle);
}

void SetDialog::showPair(const vm::Ref<vm::Image>& off, const vm::Ref<vm::Image>& on, bool isOn) {
  if (on) on->setEnabled(isOn);
  if (off) off->setEnabled(!isOn);
}

void SetDialog::initParam(std::shared_ptr<ParamVo>) {
  GameManager& gm = GameManager::Instance();
  showPair(imgyy1, imgyy2, gm.yinyue == 1);
  showPair(imgyx1, imgyx2, gm.yinxiao == 1);
}

// Replaces the dialog base's version, which would post "Dialog_close".
void SetDialog::disableParam(std::shared_ptr<ParamVo>) {}

void SetDialog::onYinyueToggle() {
  GameManager& gm = GameManager::Instance();
  gm.yinyue = gm.yinyue == 1 ? 0 : 1;
  showPair(imgyy1, imgyy2, gm.yinyue == 1);
  gm.localManager.saveBaseData();
  gm.localManager.saveData();
  loopAudio(this);
}

void SetDialog::onYinxiaoToggle() {
  GameManager& gm = GameManager::Instance();
  int value = gm.yinxiao != 1 ? 1 : 0;
  gm.yinxiao = value;
  showPair(imgyx1, imgyx2, value == 1);
  // Without an audio manager the setting is still changed and saved.
  if (AudioMgr* mgr = AudioMgr::instance.get()) mgr->isPlaySound = value == 1;
  gm.localManager.saveBaseData();
  gm.localManager.saveData();
}

void SetDialog::loopAudio(vm::Component* component) {
  AudioMgr* mgr = AudioMgr::instance.get();
  if (!mgr) return;
  // This also ends the chain: a pass that finds the music off stops without queuing another.
  if (GameManager::Instance().yinyue != 1) {
    mgr->stopMusic();
    return;
  }
  // The next pass may run after the dialog is gone; it carries the component only as a value.
  mgr->playMusic(kMusic, [component] { loopAudio(component); });
}
