#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace vm {

class AudioClip;

/// Handle of one playing sound. It goes stale once the sound ends; a stale handle reads as
/// not playing and stopping it does nothing.
struct AudioVoice {
  /// Mixer channel; -1 when no sound was started (a missing clip, a failed play).
  int channel = -1;
  /// Which play on that channel: a later play there makes this handle stale.
  uint64_t serial = 0;
  /// A sound was started (it may have ended since: ask Audio::isPlaying).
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
  /// Loads the clip at `loadPath` and plays it as music; a missing clip stops the music.
  static void playMusic(const std::string& loadPath, float volume = 1);
  /// Stops the music channel; musicClip() still names the clip.
  static void stopMusic();
  /// True while the music channel sounds (a held sound counts).
  static bool musicPlaying();
  /// The clip last given to playMusic (null before the first).
  static std::shared_ptr<AudioClip> musicClip();
  /// Length in seconds of musicClip(), 0 without one.
  static float musicLength();

  /// Plays `clip` on a channel of its own (looping forever when `loop`).
  static AudioVoice play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop);
  /// True while `voice` sounds (a held sound counts); false for a stale or invalid handle.
  static bool isPlaying(AudioVoice voice);
  /// Stops `voice`; a stale or invalid handle does nothing.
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
  /// The master volume (1 until set; setMasterVolume clamps to 0..1).
  static float masterVolume();
  /// Muted sounds go on playing (and end on time) at volume 0.
  static void setMuted(bool muted);
  /// True while muted (false until set).
  static bool muted();
};

}  // namespace vm
