#pragma once
#include <SDL_mixer.h>

#include <memory>
#include <string>

namespace vm {

class SharedLibrary;

/// SDL_mixer's functions, looked up when the first sound device opens: a silent run (tests,
/// the demo, audio off) never loads SDL_mixer and the codec libraries behind it (FluidSynth,
/// its JACK and PulseAudio clients, MOD, FLAC, MP3, Opus), none of which the game's WAV sounds
/// need.
struct MixerLibrary {
  /// The library, loaded on the first call; check ok().
  static const MixerLibrary& instance();

  bool ok() const { return error.empty(); }
  std::string error;  ///< why sounds cannot play; empty when they can

  decltype(&Mix_Init) Init = nullptr;
  decltype(&Mix_Quit) Quit = nullptr;
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_ReserveChannels) ReserveChannels = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Pause) Pause = nullptr;
  decltype(&Mix_Resume) Resume = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;

  /// Loads `file` (tests name a missing one to see the failure reported).
  explicit MixerLibrary(const std::string& file);
  ~MixerLibrary();
  MixerLibrary(const MixerLibrary&) = delete;
  MixerLibrary& operator=(const MixerLibrary&) = delete;

 private:
  std::unique_ptr<SharedLibrary> library_;
};

}  // namespace vm
