#include <sys/stat.h>

#include "render/FontLookup.h"

namespace vm {
namespace {

// The data package's fonts (docs/web.md): one face each, subset to the game's characters.
struct Known {
  const char* family;
  const char* file;
};
constexpr Known kFonts[] = {
    {"Noto Sans CJK SC", "/fonts/NotoSansCJKsc-Regular.otf"},
    {"Noto Color Emoji", "/fonts/NotoColorEmoji.ttf"},
};

bool isFile(const char* path) {
  struct stat st {};
  return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

FontLookup::FontLookup() = default;
FontLookup::~FontLookup() = default;

const char* FontLookup::searched() { return "the data package's /fonts"; }

FontFile FontLookup::match(const std::string& pattern) const {
  // "Family:style": there is one face per family, so a bold request gets the regular face
  // (the renderer then draws it bold).
  std::string family = pattern.substr(0, pattern.find(':'));
  for (const Known& k : kFonts) {
    if (family != k.family || !isFile(k.file)) continue;
    return {k.file, 0, k.family};
  }
  return {};
}

}  // namespace vm
