/*
 * Turns load paths into Sprite handles that share one picture source per path. load() answers from
 * a process-wide map and calls makeSource only on a miss, which sorts the path into emoji, SVG or
 * PNG and records its file, native size and any reason for refusal. No texture is made here.
 */
#include "velmora/Sprite.h"

#include <mutex>
#include <unordered_map>

#include "render/RasterDiskCache.h"
#include "render/SpriteSource.h"
#include "velmora/Log.h"
#include "velmora/PictureLimits.h"
#include "velmora/Resources.h"

namespace vm {
namespace {

constexpr const char* kEmojiPrefix = "emoji:";

std::unordered_map<std::string, std::shared_ptr<SpriteSource>>& cache() {
  static std::unordered_map<std::string, std::shared_ptr<SpriteSource>> c;
  return c;
}

std::shared_ptr<SpriteSource> makeSource(const std::string& path) {
  auto s = std::make_shared<SpriteSource>();
  s->path = path;
  if (path.rfind(kEmojiPrefix, 0) == 0) {
    s->kind = SpriteSource::Kind::Emoji;
    s->glyph = path.substr(std::char_traits<char>::length(kEmojiPrefix));
    s->nativeSize = {136, 128};
    if (s->glyph.empty()) return nullptr;
    return s;
  }
  // An SVG wins when both exist: a PNG is looked for only after this lookup comes back empty.
  s->file = Resources::resolve(path, {".svg"});
  s->kind = SpriteSource::Kind::Svg;
  if (s->file.empty()) {
    s->file = Resources::resolve(path, {".png"});
    s->kind = SpriteSource::Kind::Png;
  }
  if (s->file.empty()) return nullptr;
  // Judged before any decoder sees the file: a declared size is what a decoder allocates. A
  // refused picture keeps the default size and draws nothing (its problem is told when drawn).
  s->problem =
      PictureLimits::checkFile(s->file, s->kind == SpriteSource::Kind::Svg, &s->nativeSize);
  return s;
}

}  // namespace

Sprite Sprite::load(const std::string& loadPath) {
  auto& c = cache();
  auto it = c.find(loadPath);
  if (it != c.end()) return Sprite(it->second);
  auto source = makeSource(loadPath);
  if (!source) {
    // A miss is not put in the map, so a later load of the same path searches, and logs, again.
    Log::error("sprite not found: " + loadPath);
    return Sprite();
  }
  c.emplace(loadPath, source);
  return Sprite(source);
}

void Sprite::setDiskCacheAllowed(bool allowed) { RasterDiskCache::allowStores(allowed); }

// Caches nothing. An emoji path only needs something after the prefix; the font is not asked for
// the glyph.
bool Sprite::exists(const std::string& loadPath) {
  if (cache().count(loadPath)) return true;
  if (loadPath.rfind(kEmojiPrefix, 0) == 0)
    return loadPath.size() > std::char_traits<char>::length(kEmojiPrefix);
  return !Resources::resolve(loadPath, {".svg", ".png"}).empty();
}

const std::string& Sprite::path() const {
  // Returned by reference, so the empty path must outlive the call.
  static const std::string empty;
  return source_ ? source_->path : empty;
}

Vec2 Sprite::nativeSize() const { return source_ ? source_->nativeSize : Vec2{0, 0}; }

}  // namespace vm
