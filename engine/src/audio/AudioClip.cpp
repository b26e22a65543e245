#include "velmora/AudioClip.h"

#include "audio/Mixer.h"
#include "audio/MixerLibrary.h"
#include "velmora/Resources.h"

namespace vm {

std::shared_ptr<AudioClip> AudioClip::load(const std::string& loadPath) {
  return Mixer::instance().load(loadPath);
}

bool AudioClip::exists(const std::string& loadPath) {
  return !Resources::resolve(loadPath, {".ogg", ".wav"}).empty();
}

void AudioClip::clearCache() { Mixer::instance().clearCache(); }

AudioClip::~AudioClip() {
  // Mix_FreeChunk first takes the chunk off any channel still playing it.
  if (chunk_) MixerLibrary::instance().FreeChunk(chunk_);
}

}  // namespace vm
