#include "audio/Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "audio/MixerLibrary.h"
#include "velmora/Log.h"
#include "velmora/Resources.h"
#include "velmora/Time.h"
#include "velmora/Worker.h"

namespace vm {
namespace {

// The game's own sounds are 22.05 kHz mono: a device in their format takes them as they are,
// where converting the 36 s background track for a 44.1 kHz stereo device cost ~70 ms of start.
constexpr int kRequestedFrequency = 22050;
constexpr int kRequestedChannels = 1;
constexpr int kChunkFrames = 512;  // ~23 ms at 22.05 kHz: short enough for a click to feel instant

const std::vector<std::string>& soundExtensions() {
  static const std::vector<std::string> ext{".ogg", ".wav"};
  return ext;
}

const MixerLibrary& mix() { return MixerLibrary::instance(); }

bool isWav(const std::string& file) {
  if (file.size() < 4) return false;
  std::string ext = file.substr(file.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return ext == ".wav";
}

}  // namespace

Mixer& Mixer::instance() {
  static Mixer m;
  return m;
}

Mixer::~Mixer() {
  // Joined before the process's exit goes further: a loader still inside dlopen while the
  // libraries' own exit handlers run breaks them.
  if (loader_.joinable()) loader_.join();
  // The process is ending: the device is left open for the system to reclaim, since closing
  // even the dummy device waits 50-70 ms for SDL's audio thread. Halted channels read no
  // chunk, so the cache can be freed under the still running device.
  if (open_) mix().HaltChannel(-1);
  clips_.clear();
}

void Mixer::start(bool wantDevice) {
  haltAll();
  master_ = 1;
  muted_ = false;
  wanted_ = wantDevice;
  tried_ = false;
  if (!wantDevice) {
    closeDevice();
    return;
  }
  // A run that wants sound loads the mixer library beside the rest of its start; the first
  // sound waits for it only if it comes sooner.
  if (!loaderStarted_) {
    loaderStarted_ = true;
    // Without threads (the browser) the library is linked in: nothing to load ahead.
    if (Worker::platformHasThreads()) loader_ = std::thread([] { MixerLibrary::instance(); });
  }
  // Someone may have shut SDL's audio down since the last run (SDL_Quit in a backend).
  if (open_ &&
      (SDL_WasInit(SDL_INIT_AUDIO) == 0 || mix().QuerySpec(nullptr, nullptr, nullptr) == 0))
    closeDevice();
}

bool Mixer::deviceOpen() {
  ensureDevice();
  return open_;
}

void Mixer::ensureDevice() {
  if (open_ || !wanted_ || tried_) return;
  tried_ = true;
  openDevice();
}

bool Mixer::openDevice() {
  if (loader_.joinable()) loader_.join();
  std::string why;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
      why = SDL_GetError();
    else
      ownsSdlAudio_ = true;
  }
  if (why.empty() && !mix().ok()) why = mix().error;
  if (why.empty()) {
    mix().Init(MIX_INIT_OGG);  // OGG decoding is optional: WAV needs no codec
    if (mix().OpenAudio(kRequestedFrequency, MIX_DEFAULT_FORMAT, kRequestedChannels,
                        kChunkFrames) != 0) {
      why = SDL_GetError();
    }
  }
  if (!why.empty()) {
    releaseSdlAudio();
    if (!warned_) Log::warning("audio: no sound device (" + why + "); playing silently");
    warned_ = true;
    return false;
  }
  mix().AllocateChannels(kChannels);
  mix().ReserveChannels(1);  // keeps the music channel out of SDL_mixer's own channel picking
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  mix().QuerySpec(&frequency, &format, &channels);
  frequency_ = frequency;
  channels_ = channels;
  bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
  format_ = (static_cast<uint64_t>(frequency) << 24) | (static_cast<uint64_t>(format) << 8) |
            static_cast<uint64_t>(channels);
  open_ = frequency_ > 0 && channels_ > 0 && bytesPerSample_ > 0;
  return open_;
}

void Mixer::closeDevice() {
  if (!open_) return;
  mix().HaltChannel(-1);
  // Mix_OpenAudio may have been called more than once by others; close every opening.
  while (mix().QuerySpec(nullptr, nullptr, nullptr) != 0) mix().CloseAudio();
  mix().Quit();
  releaseSdlAudio();
  open_ = false;
  format_ = 0;
  for (auto& s : slots_) s = Slot{};
}

void Mixer::releaseSdlAudio() {
  if (ownsSdlAudio_ && SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ownsSdlAudio_ = false;
}

bool Mixer::decode(AudioClip& clip) {
  // A WAV's header tells its length; anything else is measured by decoding it.
  if (!open_ && wanted_ && !isWav(clip.file_)) ensureDevice();
  if (!open_) {
    if (clip.length_ > 0) return true;
    // Without a device the WAV header still tells the length.
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(clip.file_.c_str(), &wav, &buffer, &bytes)) {
      int frameBytes = wav.channels * (SDL_AUDIO_BITSIZE(wav.format) / 8);
      if (wav.freq > 0 && frameBytes > 0)
        clip.length_ = static_cast<float>(bytes) / static_cast<float>(wav.freq * frameBytes);
      SDL_FreeWAV(buffer);
      return true;
    }
    // Compressed clips are decoded only by an open mixer; they play silently as 0 s long.
    Log::warning("audio: length of " + clip.path_ + " unknown without a sound device");
    return true;
  }
  if (clip.chunk_ && clip.chunkFormat_ == format_) return true;
  if (clip.chunk_) {
    mix().FreeChunk(clip.chunk_);  // decoded for an earlier device format
    clip.chunk_ = nullptr;
  }
  Mix_Chunk* chunk = mix().LoadWAV_RW(SDL_RWFromFile(clip.file_.c_str(), "rb"), 1);
  if (!chunk) {
    Log::error("audio: cannot decode " + clip.path_ + ": " + SDL_GetError());
    return false;
  }
  clip.chunk_ = chunk;
  clip.chunkFormat_ = format_;
  clip.length_ = static_cast<float>(chunk->alen) /
                 static_cast<float>(frequency_ * channels_ * bytesPerSample_);
  return true;
}

std::shared_ptr<AudioClip> Mixer::load(const std::string& loadPath) {
  if (auto it = clips_.find(loadPath); it != clips_.end()) return it->second;
  std::string file = Resources::resolve(loadPath, soundExtensions());
  if (file.empty()) {
    Log::error("audio clip not found: " + loadPath);
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->path_ = loadPath;
  clip->file_ = file;
  if (!decode(*clip)) return nullptr;
  clips_.emplace(loadPath, clip);
  return clip;
}

bool Mixer::slotPlaying(int channel) const {
  const Slot& s = slots_[static_cast<size_t>(channel)];
  if (s.kind == VoiceKind::Free) return false;
  if (open_) return mix().Playing(channel) != 0;
  return s.loop || s.paused || Time::unscaledTime() < s.endTime;
}

int Mixer::pickChannel(VoiceKind kind) const {
  if (kind == VoiceKind::Music) return kMusicChannel;
  int oldestEffect = -1, oldestAny = -1;
  for (int c = kMusicChannel + 1; c < kChannels; ++c) {
    if (!slotPlaying(c)) return c;
    const Slot& s = slots_[static_cast<size_t>(c)];
    if (oldestAny < 0 || s.serial < slots_[static_cast<size_t>(oldestAny)].serial) oldestAny = c;
    if (s.kind == VoiceKind::Effect &&
        (oldestEffect < 0 || s.serial < slots_[static_cast<size_t>(oldestEffect)].serial))
      oldestEffect = c;
  }
  // All busy: a stale click matters less than whatever asked now.
  return oldestEffect >= 0 ? oldestEffect : oldestAny;
}

AudioVoice Mixer::play(AudioClip& clip, float volume, bool loop, VoiceKind kind) {
  ensureDevice();
  if (!decode(clip)) return {};
  int channel = pickChannel(kind);
  if (channel < 0) return {};
  Slot& s = slots_[static_cast<size_t>(channel)];
  s.kind = kind;
  s.serial = nextSerial_++;
  s.volume = std::clamp(volume, 0.0f, 1.0f);
  s.loop = loop;
  s.endTime = Time::unscaledTime() + clip.length_;
  if (open_) {
    applyVolume(channel);
    if (!clip.chunk_ || mix().PlayChannelTimed(channel, clip.chunk_, loop ? -1 : 0, -1) < 0) {
      Log::warning("audio: cannot play " + clip.path_ + ": " + SDL_GetError());
      s = Slot{};
      return {};
    }
  }
  return {channel, s.serial};
}

bool Mixer::playing(AudioVoice v) const {
  if (v.channel < 0 || v.channel >= kChannels) return false;
  if (slots_[static_cast<size_t>(v.channel)].serial != v.serial) return false;
  return slotPlaying(v.channel);
}

void Mixer::halt(AudioVoice v) {
  if (v.channel < 0 || v.channel >= kChannels) return;
  Slot& s = slots_[static_cast<size_t>(v.channel)];
  if (s.serial != v.serial || s.kind == VoiceKind::Free) return;
  if (open_) mix().HaltChannel(v.channel);
  s = Slot{};
}

void Mixer::setPaused(AudioVoice v, bool paused) {
  if (v.channel < 0 || v.channel >= kChannels) return;
  Slot& s = slots_[static_cast<size_t>(v.channel)];
  if (s.serial != v.serial || s.kind == VoiceKind::Free || s.paused == paused) return;
  if (!paused && !s.loop) s.endTime += Time::unscaledTime() - s.pausedAt;
  s.paused = paused;
  s.pausedAt = Time::unscaledTime();
  if (!open_) return;
  if (paused)
    mix().Pause(v.channel);
  else
    mix().Resume(v.channel);
}

void Mixer::setVolume(AudioVoice v, float volume) {
  if (v.channel < 0 || v.channel >= kChannels) return;
  Slot& s = slots_[static_cast<size_t>(v.channel)];
  if (s.serial != v.serial || s.kind == VoiceKind::Free) return;
  s.volume = std::clamp(volume, 0.0f, 1.0f);
  applyVolume(v.channel);
}

void Mixer::haltAll() {
  if (open_) mix().HaltChannel(-1);
  for (auto& s : slots_) s = Slot{};
}

int Mixer::playingCount() const {
  int n = 0;
  for (int c = 0; c < kChannels; ++c) n += slotPlaying(c) ? 1 : 0;
  return n;
}

void Mixer::applyVolume(int channel) {
  if (!open_) return;
  const Slot& s = slots_[static_cast<size_t>(channel)];
  float v = muted_ ? 0.0f : s.volume * master_;
  mix().Volume(channel, static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void Mixer::setMaster(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  for (int c = 0; c < kChannels; ++c) applyVolume(c);
}

void Mixer::setMuted(bool muted) {
  muted_ = muted;
  for (int c = 0; c < kChannels; ++c) applyVolume(c);
}

}  // namespace vm
