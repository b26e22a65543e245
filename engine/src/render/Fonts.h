#pragma once
#include <string>

#include "FontLookup.h"

typedef struct _TTF_Font TTF_Font;

namespace vm {

/// The fonts the renderer uses, found through the platform's FontLookup and opened once per weight
/// (and resized to each request): Noto Sans CJK SC (regular and bold) for text, Noto Color Emoji
/// for emoji sprites.
class Fonts {
 public:
  static Fonts& instance();
  ~Fonts();

  /// The text font at `pixelSize` (em size in pixels); nullptr when none could be opened. The
  /// face is shared: it keeps this size only until the next call.
  TTF_Font* text(int pixelSize, bool bold);
  /// The colour emoji font at its bitmap size; nullptr when missing.
  TTF_Font* emoji();
  /// The pixel size emoji glyphs are drawn at natively.
  static constexpr int kEmojiPixels = 109;

  /// Why text cannot be drawn in Chinese (no font file, or one without CJK glyphs); empty
  /// when it can. The game refuses to start on a non-empty answer: a dialog without words
  /// whose unlabelled button quits is worse than a clear message.
  std::string textProblem();

  /// The best file for `pattern` (e.g. "Noto Sans CJK SC:bold").
  static FontFile find(const std::string& pattern);

 private:
  Fonts();
  FontFile match(const std::string& pattern) const;
  TTF_Font* open(const FontFile& f, int pixelSize, const char* what);

  FontLookup lookup_;
  FontFile regular_, bold_, emojiFile_;
  bool boldIsFace_ = false;  // a real bold face was found; else bold is synthesised
  bool emojiTried_ = false;
  TTF_Font* emoji_ = nullptr;
  struct Face {
    TTF_Font* font = nullptr;
    int size = 0;  // the pixel size it is set to now
    bool failed = false;
  };
  Face regularFace_, boldFace_;
  bool reportedMissing_ = false;
};

}  // namespace vm
