/*
 * Opens a library through SDL and looks up its functions, keeping the first failure's message, so
 * one missing function leaves the library not ok.
 */
#include "SharedLibrary.h"

#include <SDL_error.h>
#include <SDL_loadso.h>

namespace vm {

SharedLibrary::SharedLibrary(std::string file) : file_(std::move(file)) {
  handle_ = SDL_LoadObject(file_.c_str());
  if (!handle_) error_ = file_ + " cannot be loaded: " + SDL_GetError();
}

void* SharedLibrary::address(const char* name) {
  if (!handle_) return nullptr;
  void* fn = SDL_LoadFunction(handle_, name);
  if (!fn && error_.empty()) error_ = file_ + " has no function " + name;
  return fn;
}

}  // namespace vm
