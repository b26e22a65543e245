/*
 * Fills a table of SDL_mixer function pointers from a library opened at run time.
 * Mixer::openDevice() tests ok() before it calls through any of them.
 */
#include "audio/MixerLibrary.h"

#include "SharedLibrary.h"

#ifndef VELMORA_MIXER_LIBRARY
#define VELMORA_MIXER_LIBRARY "libSDL2_mixer-2.0.so.0"
#endif

namespace vm {

MixerLibrary::MixerLibrary(const std::string& file) {
  library_ = std::make_unique<SharedLibrary>(file);
  SharedLibrary* lib = library_.get();
  lib->bind(Init, "Mix_Init");
  lib->bind(Quit, "Mix_Quit");
  lib->bind(OpenAudio, "Mix_OpenAudio");
  lib->bind(CloseAudio, "Mix_CloseAudio");
  lib->bind(QuerySpec, "Mix_QuerySpec");
  lib->bind(AllocateChannels, "Mix_AllocateChannels");
  lib->bind(ReserveChannels, "Mix_ReserveChannels");
  lib->bind(LoadWAV_RW, "Mix_LoadWAV_RW");
  lib->bind(FreeChunk, "Mix_FreeChunk");
  lib->bind(PlayChannelTimed, "Mix_PlayChannelTimed");
  lib->bind(Playing, "Mix_Playing");
  lib->bind(HaltChannel, "Mix_HaltChannel");
  lib->bind(Pause, "Mix_Pause");
  lib->bind(Resume, "Mix_Resume");
  lib->bind(Volume, "Mix_Volume");
  if (!lib->ok()) error = "sound mixer library unavailable: " + lib->error();
}

// Defined here because the header only forward-declares SharedLibrary, and unique_ptr needs the
// complete type to delete it.
MixerLibrary::~MixerLibrary() = default;

// Mixer's loader thread and the main thread may both arrive first: one constructs the static while
// the other waits for it.
const MixerLibrary& MixerLibrary::instance() {
  // Never destroyed: chunks may still be freed by static destructors at exit.
  static const MixerLibrary* lib = new MixerLibrary(VELMORA_MIXER_LIBRARY);
  return *lib;
}

}  // namespace vm
