/*
 * Plays effects and music on the component's own sources when they are set, and on the shared
 * vm::Audio channels otherwise. The end-of-track call is a timer based on the clip length, not a
 * signal from the player. musicNext holds the callback, iEnumerator the running timer and
 * musicNextAt its due time, and these must change together.
 */
#include "ui/AudioMgr.h"

#include <algorithm>

#include "ui/TimerDelay.h"
#include "velmora/Audio.h"
#include "velmora/AudioSource.h"
#include "velmora/Time.h"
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
  // Cancels the previous track's timer first, or its callback would fire during the new track.
  if (iEnumerator) stopRoutine(iEnumerator);
  iEnumerator = 0;
  musicNext = nullptr;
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
  musicNext = std::move(action);
  scheduleMusicNext(length);
}

void AudioMgr::scheduleMusicNext(float seconds) {
  if (!musicNext) return;
  musicNextAt = vm::Time::time() + seconds;
  iEnumerator = TimerDelay::DelayToInvoke(
      this,
      [this] {
        iEnumerator = 0;
        // Moved out and cleared before the call, because next may itself call playMusic and store
        // a new callback and timer.
        std::function<void()> next = std::move(musicNext);
        musicNext = nullptr;
        if (next) next();
      },
      seconds);
}

void AudioMgr::onApplicationPause(bool paused) {
  if (paused == musicHeld) return;
  musicHeld = paused;
  if (vm::AudioSource* player = musicPlayer.get()) player->setPaused(paused);
  if (paused) {
    if (!iEnumerator) return;
    stopRoutine(iEnumerator);
    iEnumerator = 0;
    // Keeps the remaining time: due at 40 and paused at 25 leaves 15, so resuming at 100 makes it
    // due at 115.
    musicNextLeft = std::max(0.0f, musicNextAt - vm::Time::time());
    return;
  }
  // A timer already running here was started by playMusic during the pause and must not be
  // doubled.
  if (musicNext && !iEnumerator) scheduleMusicNext(musicNextLeft);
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
