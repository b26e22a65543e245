#pragma once
#include <cstdint>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace vm {

/// A decoded sound loaded by load path ("audio/click" → resources/audio/click.ogg or .wav).
/// Loading the same path twice returns the same clip.
class AudioClip {
 public:
  /// Loads (or finds in the cache) the clip at `loadPath`; null, with an error naming the
  /// path, when no sound file is there or it cannot be decoded.
  static std::shared_ptr<AudioClip> load(const std::string& loadPath);
  /// True when `loadPath` names a sound file (nothing is decoded, nothing logged).
  static bool exists(const std::string& loadPath);
  /// Forgets every cached clip (holders keep theirs).
  static void clearCache();

  /// Frees the decoded sound, taking it off any channel still playing it.
  ~AudioClip();
  /// Not copyable: a clip owns its decoded sound.
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  /// The load path it was loaded by ("audio/click").
  const std::string& path() const { return path_; }
  /// The file the clip was read from.
  const std::string& file() const { return file_; }
  /// Duration in seconds.
  float length() const { return length_; }

 private:
  friend class Mixer;
  AudioClip() = default;

  std::string path_;
  std::string file_;
  float length_ = 0;
  Mix_Chunk* chunk_ = nullptr;  // decoded for the device format `chunkFormat_`
  uint64_t chunkFormat_ = 0;
};

}  // namespace vm
