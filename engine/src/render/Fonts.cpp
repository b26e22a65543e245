/*
 * Looks up the text and emoji fonts and opens each one when it is first asked for. The constructor
 * starts SDL_ttf and picks the regular and bold files; text() then keeps one open face per weight
 * and resizes it, while emoji() keeps a single face at a fixed size. Failures are remembered, so a
 * missing font is not looked up or opened again on every call.
 */
#include "render/Fonts.h"

#include <SDL_ttf.h>

#include "velmora/Log.h"

namespace vm {
namespace {

constexpr const char* kTextFamily = "Noto Sans CJK SC";
constexpr const char* kEmojiFamily = "Noto Color Emoji";

}  // namespace

Fonts& Fonts::instance() {
  static Fonts f;
  return f;
}

Fonts::Fonts() {
  if (!TTF_WasInit() && TTF_Init() != 0)
    Log::error(std::string("SDL_ttf not started: ") + TTF_GetError());
  regular_ = match(std::string(kTextFamily));
  bold_ = match(std::string(kTextFamily) + ":bold");
  // The lookup may answer the bold request with the regular file. Equal paths count as no bold
  // face, and text() then opens the regular file and sets the bold style on it.
  boldIsFace_ = !bold_.file.empty() && bold_.file != regular_.file;
  if (regular_.family != kTextFamily)
    Log::warning(std::string("font ") + kTextFamily + " not installed; text uses " +
                 (regular_.file.empty() ? std::string("nothing") : regular_.file));
}

Fonts::~Fonts() {
  for (Face* face : {&regularFace_, &boldFace_})
    if (face->font) TTF_CloseFont(face->font);
  if (emoji_) TTF_CloseFont(emoji_);
}

FontFile Fonts::find(const std::string& pattern) { return instance().match(pattern); }

FontFile Fonts::match(const std::string& pattern) const { return lookup_.match(pattern); }

TTF_Font* Fonts::open(const FontFile& f, int pixelSize, const char* what) {
  if (f.file.empty()) return nullptr;
  TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), pixelSize, f.index);
  if (!font) Log::error(std::string(what) + " font " + f.file + " not opened: " + TTF_GetError());
  return font;
}

TTF_Font* Fonts::text(int pixelSize, bool bold) {
  if (pixelSize <= 0) return nullptr;
  if (regular_.file.empty()) {
    if (!reportedMissing_)
      Log::error(std::string("no font for text: ") + kTextFamily + " not found by " +
                 FontLookup::searched());
    reportedMissing_ = true;
    return nullptr;
  }
  // One face per weight, resized on demand: a face per pixel size would keep a copy of the
  // 20 MB font's tables for every size the game ever drew.
  Face& face = bold ? boldFace_ : regularFace_;
  if (!face.font) {
    // One failed open settles this weight for good, which also keeps the error from being logged
    // on each draw.
    if (face.failed) return nullptr;
    face.font = open(bold && boldIsFace_ ? bold_ : regular_, pixelSize, "text");
    if (!face.font) {
      face.failed = true;
      return nullptr;
    }
    if (bold && !boldIsFace_) TTF_SetFontStyle(face.font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
    face.size = pixelSize;
  }
  // text(24, false) followed by text(32, false) returns the same pointer, now at 32, so finish
  // with one size before asking for another. If resizing fails, size keeps its old value and the
  // next call tries again.
  if (face.size != pixelSize) {
    if (TTF_SetFontSize(face.font, pixelSize) != 0) {
      Log::error(std::string("text font not sized to ") + std::to_string(pixelSize) + ": " +
                 TTF_GetError());
      return nullptr;
    }
    face.size = pixelSize;
  }
  return face.font;
}

std::string Fonts::textProblem() {
  std::string missing =
      std::string("the font \"") + kTextFamily + "\" is missing (Debian package fonts-noto-cjk)";
  if (regular_.file.empty()) return missing + "; " + FontLookup::searched() + " found no font";
  // This leaves the shared regular face at 24 pixels; the next text() call sets its own size.
  TTF_Font* font = text(24, false);
  if (!font) return missing + "; " + regular_.file + " could not be opened";
  // 中 and 关: any font that has these has the game's texts.
  if (!TTF_GlyphIsProvided32(font, 0x4E2D) || !TTF_GlyphIsProvided32(font, 0x5173))
    return missing + "; " + regular_.file + " has no Chinese characters";
  return {};
}

TTF_Font* Fonts::emoji() {
  if (emojiTried_) return emoji_;
  // Set before the lookup, so a failure is also final and later calls return the null emoji_.
  emojiTried_ = true;
  emojiFile_ = match(kEmojiFamily);
  // Unlike text, which accepts a substitute family with a warning, emoji takes no other font.
  if (emojiFile_.family != kEmojiFamily) {
    Log::error(std::string("font ") + kEmojiFamily + " not installed; emoji sprites stay empty");
    return nullptr;
  }
  // A bitmap font: SDL_ttf picks its only strike whatever the size asked.
  emoji_ = open(emojiFile_, kEmojiPixels, "emoji");
  return emoji_;
}

}  // namespace vm
