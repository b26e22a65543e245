/*
 * Passes sound requests to the mixer and remembers the current music track in one shared state.
 * Playing by path loads the clip first; a failed load comes back as null and plays nothing. Each
 * request carries a voice kind, by which the mixer picks a channel. installAudio belongs before
 * the sounds of a new run, since it silences everything.
 */
#include "velmora/Audio.h"

#include "Subsystems.h"
#include "audio/Mixer.h"
#include "velmora/AudioClip.h"
#include "velmora/Settings.h"

namespace vm {
namespace {

struct MusicState {
  // Shared ownership keeps the decoded sound alive when the clip cache is cleared; freeing it
  // would cut the music off.
  std::shared_ptr<AudioClip> clip;
  AudioVoice voice;
};

MusicState& music() {
  static MusicState m;
  return m;
}

}  // namespace

bool Audio::deviceOpen() { return Mixer::instance().deviceOpen(); }

AudioVoice Audio::playOneShot(const std::shared_ptr<AudioClip>& clip, float volume) {
  if (!clip) return {};
  return Mixer::instance().play(*clip, volume, false, VoiceKind::Effect);
}

AudioVoice Audio::playOneShot(const std::string& loadPath, float volume) {
  return playOneShot(AudioClip::load(loadPath), volume);
}

void Audio::playMusic(const std::shared_ptr<AudioClip>& clip, float volume) {
  stopMusic();
  // Stored even when null, so a failed load also replaces the old track and musicLength then gives
  // 0.
  music().clip = clip;
  if (clip) music().voice = Mixer::instance().play(*clip, volume, false, VoiceKind::Music);
}

void Audio::playMusic(const std::string& loadPath, float volume) {
  playMusic(AudioClip::load(loadPath), volume);
}

// The clip is kept, so musicClip and musicLength still describe the last track after a stop.
void Audio::stopMusic() {
  Mixer::instance().halt(music().voice);
  music().voice = {};
}

bool Audio::musicPlaying() { return Mixer::instance().playing(music().voice); }
std::shared_ptr<AudioClip> Audio::musicClip() { return music().clip; }
float Audio::musicLength() { return music().clip ? music().clip->length() : 0.0f; }

AudioVoice Audio::play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
  if (!clip) return {};
  // When the channels above the music one are all busy, the mixer takes over the oldest Effect
  // first; a Source voice gives way only if there is none.
  return Mixer::instance().play(*clip, volume, loop, VoiceKind::Source);
}

bool Audio::isPlaying(AudioVoice voice) { return Mixer::instance().playing(voice); }
void Audio::stop(AudioVoice voice) { Mixer::instance().halt(voice); }
void Audio::setPaused(AudioVoice voice, bool paused) { Mixer::instance().setPaused(voice, paused); }
void Audio::setVolume(AudioVoice voice, float volume) {
  Mixer::instance().setVolume(voice, volume);
}
void Audio::stopAll() {
  Mixer::instance().haltAll();
  music().voice = {};
}
int Audio::playingCount() { return Mixer::instance().playingCount(); }

void Audio::setMasterVolume(float volume) { Mixer::instance().setMaster(volume); }
float Audio::masterVolume() { return Mixer::instance().master(); }
void Audio::setMuted(bool muted) { Mixer::instance().setMuted(muted); }
bool Audio::muted() { return Mixer::instance().muted(); }

void installAudio(Engine&) {
  // A new run starts quiet: nothing from the previous scene keeps sounding.
  Mixer::instance().start(Settings::instance().get("audio") != "off");
  // Unlike stopAll, this also lets go of the clip.
  music() = MusicState{};
}

}  // namespace vm
