#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>

#include "velmora/Audio.h"
#include "velmora/AudioClip.h"

namespace vm {

/// What kind of sound occupies a mixer channel.
enum class VoiceKind : uint8_t { Free, Effect, Source, Music };

/// The SDL_mixer device, its channels and the clip cache. Main thread only: nothing here runs
/// on SDL's audio thread, and no mixer callback is installed. Whether a channel still sounds
/// is polled with Mix_Playing (device open) or read from the engine's unscaled clock (silent).
class Mixer {
 public:
  static constexpr int kChannels = 32;
  /// Channel 0 is kept for music; everything else takes any free channel above it.
  static constexpr int kMusicChannel = 0;

  static Mixer& instance();
  ~Mixer();

  /// Prepares a new engine run and silences every channel. With `wantDevice` the device is
  /// opened by the first sound (or the first question about it), not here: opening and closing
  /// it costs a start that plays nothing tens of milliseconds. Without it the device closes.
  void start(bool wantDevice);
  /// Whether sounds really play; opens the device first if this run wants one.
  bool deviceOpen();
  /// Whether the device is open now, without opening it.
  bool isOpen() const { return open_; }

  std::shared_ptr<AudioClip> load(const std::string& loadPath);
  void clearCache() { clips_.clear(); }

  AudioVoice play(AudioClip& clip, float volume, bool loop, VoiceKind kind);
  bool playing(AudioVoice v) const;
  void halt(AudioVoice v);
  /// Holds a voice where it is (it still counts as playing) or lets it go on.
  void setPaused(AudioVoice v, bool paused);
  void setVolume(AudioVoice v, float volume);
  void haltAll();
  int playingCount() const;

  void setMaster(float volume);
  float master() const { return master_; }
  void setMuted(bool muted);
  bool muted() const { return muted_; }

 private:
  struct Slot {
    VoiceKind kind = VoiceKind::Free;
    uint64_t serial = 0;
    float volume = 1;
    bool loop = false;
    float endTime = 0;  // unscaled engine time at which a silent, non-looping voice ends
    bool paused = false;
    float pausedAt = 0;
  };

  Mixer() = default;
  bool openDevice();
  /// Opens the wanted device once per run; a failed try is not repeated until the next run.
  void ensureDevice();
  void closeDevice();
  void releaseSdlAudio();
  bool decode(AudioClip& clip);
  bool slotPlaying(int channel) const;
  int pickChannel(VoiceKind kind) const;
  void applyVolume(int channel);

  std::array<Slot, kChannels> slots_{};
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
  uint64_t nextSerial_ = 1;
  uint64_t format_ = 0;  // frequency, sample format and channel count of the open device
  int frequency_ = 0;
  int channels_ = 0;
  int bytesPerSample_ = 0;
  bool open_ = false;
  bool wanted_ = false;  // this run may open the device
  bool tried_ = false;   // this run already tried to open it
  bool warned_ = false;
  bool ownsSdlAudio_ = false;  // this mixer, not the backend, started SDL's audio subsystem
  bool loaderStarted_ = false;
  std::thread loader_;  // loads the mixer library once, while the start goes on
  float master_ = 1;
  bool muted_ = false;
};

}  // namespace vm
