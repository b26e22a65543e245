#pragma once
#include <memory>
#include <string>

#include "velmora/Math.h"

namespace vm {

class SpriteSource;

/// A drawable picture loaded by load path: an SVG (rasterised at the size it is drawn), a PNG,
/// or an emoji glyph ("emoji:🍎"). Cheap to copy; loading the same path twice shares the source.
class Sprite {
 public:
  /// The empty sprite: no picture (an Image then draws a flat colour).
  Sprite() = default;
  /// Loads (or finds in the cache) the sprite at `loadPath`. An unknown path gives an empty
  /// sprite and logs an error naming the path.
  static Sprite load(const std::string& loadPath);
  /// True when `loadPath` names an existing sprite (no error logged).
  static bool exists(const std::string& loadPath);
  /// Whether rasters of large SVG pictures may be kept on disk for the next start (on by
  /// default). Off, they are made in memory only and nothing is written to the data folder:
  /// a game turns it off until the player agreed to have data kept.
  static void setDiskCacheAllowed(bool allowed);

  /// True when a picture was loaded.
  bool valid() const { return source_ != nullptr; }
  /// valid().
  explicit operator bool() const { return valid(); }
  /// The load path it was loaded by; "" for the empty sprite.
  const std::string& path() const;
  /// The picture's own size in pixels (SVG: its width/height; emoji: a square).
  Vec2 nativeSize() const;
  /// The shared picture behind it (renderer use), null for the empty sprite.
  SpriteSource* source() const { return source_.get(); }
  /// The same picture (loads of one path share one source).
  bool operator==(const Sprite& o) const { return source_ == o.source_; }

 private:
  explicit Sprite(std::shared_ptr<SpriteSource> s) : source_(std::move(s)) {}
  std::shared_ptr<SpriteSource> source_;
};

}  // namespace vm
