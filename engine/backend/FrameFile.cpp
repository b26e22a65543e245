/*
 * Turns rendered frames into plain RGBA bytes or PNG files. A surface is converted to RGBA before
 * its bytes are copied out, while raw pixels bound for disk are wrapped in a temporary surface and
 * then saved like any other. SDL failures are logged and return false; a null surface or an empty
 * frame returns false silently.
 */
#include "FrameFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>

#include "velmora/Log.h"

namespace vm {

bool readSurface(SDL_Surface* surface, FramePixels& out) {
  if (!surface) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    Log::error(std::string("frame read-back failed: ") + SDL_GetError());
    return false;
  }
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
  // SDL may pad its rows, so pitch can exceed width * 4; copying row by row drops the padding.
  const size_t row = static_cast<size_t>(rgba->w) * 4;
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out.rgba.data() + row * static_cast<size_t>(y),
                static_cast<const uint8_t*>(rgba->pixels) + rgba->pitch * y, row);
  SDL_FreeSurface(rgba);
  return true;
}

bool writePng(SDL_Surface* surface, const std::string& path) {
  if (!surface) return false;
  std::error_code ec;
  auto folder = std::filesystem::path(path).parent_path();
  // With the error code, a folder that cannot be made does not throw; the save below then fails
  // and logs it.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (IMG_SavePNG(surface, path.c_str()) != 0) {
    Log::error("screenshot " + path + " not written: " + IMG_GetError());
    return false;
  }
  return true;
}

bool writePng(const FramePixels& pixels, const std::string& path) {
  if (pixels.width <= 0 || pixels.height <= 0) return false;
  // The surface only borrows the bytes; IMG_SavePNG does not modify them.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.rgba.data()),
                                                      pixels.width, pixels.height, 32,
                                                      pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::error("screenshot " + path + " not written: " + SDL_GetError());
    return false;
  }
  bool ok = writePng(s, path);
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace vm
