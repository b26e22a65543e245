/*
 * Gets a frame out of an SDL surface, either into an RGBA buffer or into a PNG file. Both writePng
 * overloads end in writeFile, which opens the file, leaves encoding and closing to PngWriter and
 * logs any failure.
 */
#include "FrameFile.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "PngWriter.h"
#include "velmora/Log.h"

namespace vm {

bool readSurface(SDL_Surface* surface, FramePixels& out) {
  if (!surface) return false;
  // Straight into the caller's buffer: one that already has the frame's size is reused as it
  // is, with no fresh pages to fault in and zero.
  out.width = surface->w;
  out.height = surface->h;
  out.rgba.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4);
  // RGBA32 means the byte order R, G, B, A on any endianness, and a target pitch of w * 4 packs
  // the rows without padding.
  if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                        surface->pitch, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                        surface->w * 4) != 0) {
    Log::error(std::string("frame read-back failed: ") + SDL_GetError());
    return false;
  }
  return true;
}

std::FILE* openPngFile(const std::string& path, std::string& why) {
  std::error_code ec;
  auto folder = std::filesystem::path(path).parent_path();
  // A bare file name has no folder to make. An error here is not reported by itself: if the folder
  // is still missing, fopen fails and supplies the reason.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) why = std::string("cannot open: ") + std::strerror(errno);
  return file;
}

namespace {

bool writeFile(const std::string& path, const uint8_t* pixels, int w, int h, int pitch,
               PngWriter::Layout layout) {
  std::string why;
  std::FILE* file = openPngFile(path, why);
  // No fclose is needed here, since writeAndClose closes the file on success and on failure. When
  // the file did not open, why already holds the reason.
  if (!file || !PngWriter::writeAndClose(file, path, pixels, w, h, pitch, layout, why)) {
    Log::error("screenshot " + path + " not written: " + why);
    return false;
  }
  return true;
}

}  // namespace

bool writePng(SDL_Surface* surface, const std::string& path) {
  if (!surface) return false;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
      Log::error("screenshot " + path + " not written: " + SDL_GetError());
      return false;
    }
    // The copy is ARGB8888, so this call skips the conversion and the recursion ends after one
    // level.
    bool ok = writePng(argb, path);
    SDL_FreeSurface(argb);
    return ok;
  }
  // SDL promises valid pixels on surfaces that need locking only between lock and unlock.
  SDL_LockSurface(surface);
  bool ok = writeFile(path, static_cast<const uint8_t*>(surface->pixels), surface->w, surface->h,
                      surface->pitch, PngWriter::Layout::Argb8888);
  SDL_UnlockSurface(surface);
  return ok;
}

bool writePng(const FramePixels& pixels, const std::string& path) {
  // The buffer must hold every row the encoder will read, 16 bytes for a 2 by 2 picture; a larger
  // one is accepted.
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() < static_cast<size_t>(pixels.width) * pixels.height * 4)
    return false;
  return writeFile(path, pixels.rgba.data(), pixels.width, pixels.height, pixels.width * 4,
                   PngWriter::Layout::Rgba);
}

}  // namespace vm
