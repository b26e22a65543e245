#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace vm {

class AudioClip;

/// Handle of one playing sound. It goes stale once the sound ends; a stale handle reads as
/// not playing and stopping it does nothing.
struct AudioVoice {
  int channel = -1;
  uint64_t serial = 0;
  bool valid() const { return channel >= 0; }
};

/// The sound output: a shared effects channel where plays overlap, one music channel, and the
/// master volume. Without an audio device (none available, or setting "audio" = "off") every
/// call still works and the playing state is tracked on the engine's unscaled clock, so a
/// sound "ends" after its length just as it would on a device.
class Audio {
 public:
  /// True when a real (or SDL dummy) device plays. The device opens with the first sound of a
  /// run (or this question), so a run that plays nothing never pays for opening and closing it.
  static bool deviceOpen();

  /// Plays `clip` once on any free mixer channel; overlapping plays are allowed. When every
  /// channel is busy the oldest effect gives way.
  static AudioVoice playOneShot(const std::shared_ptr<AudioClip>& clip, float volume = 1);
  /// Loads and plays the clip at `loadPath` once.
  static AudioVoice playOneShot(const std::string& loadPath, float volume = 1);

  /// Plays `clip` once (no looping) on the music channel, replacing what played there.
  static void playMusic(const std::shared_ptr<AudioClip>& clip, float volume = 1);
  static void playMusic(const std::string& loadPath, float volume = 1);
  static void stopMusic();
  static bool musicPlaying();
  /// The clip last given to playMusic (null before the first).
  static std::shared_ptr<AudioClip> musicClip();
  /// Length in seconds of musicClip(), 0 without one.
  static float musicLength();

  /// Plays `clip` on a channel of its own (looping forever when `loop`).
  static AudioVoice play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop);
  static bool isPlaying(AudioVoice voice);
  static void stop(AudioVoice voice);
  /// Holds a sound where it is, or lets it go on from there; a held sound still counts as
  /// playing.
  static void setPaused(AudioVoice voice, bool paused);
  /// Changes the volume (0..1) of a playing sound.
  static void setVolume(AudioVoice voice, float volume);
  /// Stops every sound.
  static void stopAll();
  /// Number of sounds playing now (effects, music and sources).
  static int playingCount();

  /// Master volume 0..1, applied on top of each sound's own volume.
  static void setMasterVolume(float volume);
  static float masterVolume();
  /// Muted sounds go on playing (and end on time) at volume 0.
  static void setMuted(bool muted);
  static bool muted();
};

}  // namespace vm
