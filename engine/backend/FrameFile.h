#pragma once
#include <cstdio>
#include <string>

#include "Backend.h"

struct SDL_Surface;

namespace vm {

/// Copies a surface into RGBA bytes (rows top down).
bool readSurface(SDL_Surface* surface, FramePixels& out);
/// Makes the file's folder and opens the file for writing; null (with `why`) when it cannot.
std::FILE* openPngFile(const std::string& path, std::string& why);
/// Writes a surface as PNG, creating the file's folder; logs why when it cannot.
bool writePng(SDL_Surface* surface, const std::string& path);
/// Writes read-back pixels as PNG.
bool writePng(const FramePixels& pixels, const std::string& path);

}  // namespace vm
