#include "ui/AudioMgr.h"

#include "ui/TimerDelay.h"
#include "velmora/Audio.h"
#include "velmora/AudioSource.h"
#include "velmora/TypeRegistry.h"

vm::Ref<AudioMgr> AudioMgr::instance;

void AudioMgr::awake() { instance = this; }

void AudioMgr::playSound(const std::string& name) {
  if (!isPlaySound) return;
  if (vm::AudioSource* player = soundPlayer.get()) {
    player->playOneShot(name, 1.0f);
    return;
  }
  // A scene without its own effects player still sounds, on the shared effects channel.
  vm::Audio::playOneShot(name);
}

void AudioMgr::playMusic(const std::string& name, std::function<void()> action) {
  if (iEnumerator) stopRoutine(iEnumerator);
  iEnumerator = 0;
  float length = 0;
  if (vm::AudioSource* player = musicPlayer.get()) {
    player->clip = name;
    player->loop = false;
    player->play();
    length = player->clipLength();
  } else {
    vm::Audio::playMusic(name);
    length = vm::Audio::musicLength();
  }
  if (!action) return;
  iEnumerator = TimerDelay::DelayToInvoke(
      this,
      [this, action = std::move(action)] {
        iEnumerator = 0;
        action();
      },
      length);
}

void AudioMgr::stopMusic() {
  if (vm::AudioSource* player = musicPlayer.get()) {
    if (player->isPlaying()) player->stop();
    return;
  }
  if (vm::Audio::musicPlaying()) vm::Audio::stopMusic();
}

void AudioMgr::play(const std::string& name) {
  if (AudioMgr* mgr = instance.get()) mgr->playSound(name);
}

VM_REGISTER(AudioMgr) {
  t.field("musicPlayer", &AudioMgr::musicPlayer);
  t.field("soundPlayer", &AudioMgr::soundPlayer);
  t.field("isPlaySound", &AudioMgr::isPlaySound);
  t.method("playSound", &AudioMgr::playSound);
  t.method("stopMusic", &AudioMgr::stopMusic);
}
