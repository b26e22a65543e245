// The browser build links SDL_mixer in (a page loads no shared libraries): its functions are
// taken as they are.
#include "SharedLibrary.h"
#include "audio/MixerLibrary.h"

namespace vm {

MixerLibrary::MixerLibrary(const std::string&) {
  Init = &Mix_Init;
  Quit = &Mix_Quit;
  OpenAudio = &Mix_OpenAudio;
  CloseAudio = &Mix_CloseAudio;
  QuerySpec = &Mix_QuerySpec;
  AllocateChannels = &Mix_AllocateChannels;
  ReserveChannels = &Mix_ReserveChannels;
  LoadWAV_RW = &Mix_LoadWAV_RW;
  FreeChunk = &Mix_FreeChunk;
  PlayChannelTimed = &Mix_PlayChannelTimed;
  Playing = &Mix_Playing;
  HaltChannel = &Mix_HaltChannel;
  Pause = &Mix_Pause;
  Resume = &Mix_Resume;
  Volume = &Mix_Volume;
}

MixerLibrary::~MixerLibrary() = default;

const MixerLibrary& MixerLibrary::instance() {
  static const MixerLibrary* lib = new MixerLibrary("");
  return *lib;
}

}  // namespace vm
