/*
 * Plays one main clip and any overlapping one-shots, keeping their voices so that stop can halt
 * them together. Enabling may start the main clip, and disabling or destroying stops everything.
 * Later volume changes and pausing reach only the main voice.
 */
#include "velmora/AudioSource.h"

#include <algorithm>

#include "velmora/AudioClip.h"
#include "velmora/TypeRegistry.h"

namespace vm {

void AudioSource::play() {
  // Halting first makes a second play restart the sound; otherwise the old voice would go on with
  // no handle left to stop it.
  Audio::stop(voice_);
  voice_ = Audio::play(loadedClip(), volume, loop);
  appliedVolume_ = volume;
}

void AudioSource::stop() {
  Audio::stop(voice_);
  voice_ = {};
  for (AudioVoice v : oneShots_) Audio::stop(v);
  oneShots_.clear();
}

void AudioSource::playOneShot(const std::string& loadPath, float volumeScale) {
  playOneShot(AudioClip::load(loadPath), volumeScale);
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale) {
  if (!shot) return;
  // Finished voices are dropped here, so the list does not grow with every shot.
  std::erase_if(oneShots_, [](AudioVoice v) { return !Audio::isPlaying(v); });
  // A volume of 0.5 with a scale of 0.5 starts the shot at 0.25.
  AudioVoice v = Audio::playOneShot(shot, volume * volumeScale);
  if (v.valid()) oneShots_.push_back(v);
}

void AudioSource::setPaused(bool paused) { Audio::setPaused(voice_, paused); }

bool AudioSource::isPlaying() const { return Audio::isPlaying(voice_); }

std::shared_ptr<AudioClip> AudioSource::loadedClip() const {
  return clip.empty() ? nullptr : AudioClip::load(clip);
}

float AudioSource::clipLength() const {
  auto c = loadedClip();
  return c ? c->length() : 0.0f;
}

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::update() {
  // Scripts and tweens write `volume` directly; the channel follows once a frame.
  if (voice_.valid() && volume != appliedVolume_) {
    Audio::setVolume(voice_, volume);
    appliedVolume_ = volume;
  }
}

void AudioSource::onDisable() { stop(); }
void AudioSource::onDestroy() { stop(); }

VM_REGISTER(AudioSource) {
  t.field("clip", &AudioSource::clip);
  t.field("volume", &AudioSource::volume);
  t.field("loop", &AudioSource::loop);
  t.field("playOnAwake", &AudioSource::playOnAwake);
  t.method("play", &AudioSource::play);
  t.method("stop", &AudioSource::stop);
  t.method("playOneShot",
           static_cast<void (AudioSource::*)(std::string)>(&AudioSource::playOneShot));
}

}  // namespace vm
