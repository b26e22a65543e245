#include "velmora/Sprite.h"

#include <fstream>
#include <mutex>
#include <regex>
#include <unordered_map>

#include "render/RasterDiskCache.h"
#include "render/SpriteSource.h"
#include "velmora/Log.h"
#include "velmora/Resources.h"

namespace vm {
namespace {

constexpr const char* kEmojiPrefix = "emoji:";

std::unordered_map<std::string, std::shared_ptr<SpriteSource>>& cache() {
  static std::unordered_map<std::string, std::shared_ptr<SpriteSource>> c;
  return c;
}

// The size an SVG declares (width/height, else its viewBox), read once per file.
Vec2 svgSize(const std::string& file) {
  std::ifstream in(file);
  std::string head(2048, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  std::smatch m;
  static const std::regex w("<svg[^>]*?\\swidth=\"([0-9.]+)");
  static const std::regex h("<svg[^>]*?\\sheight=\"([0-9.]+)");
  static const std::regex vb("viewBox=\"[-0-9.]+[ ,]+[-0-9.]+[ ,]+([0-9.]+)[ ,]+([0-9.]+)\"");
  Vec2 size{100, 100};
  if (std::regex_search(head, m, vb)) size = {std::stof(m[1]), std::stof(m[2])};
  if (std::regex_search(head, m, w)) size.x = std::stof(m[1]);
  if (std::regex_search(head, m, h)) size.y = std::stof(m[1]);
  return size;
}

Vec2 pngSize(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char hdr[24] = {};
  in.read(reinterpret_cast<char*>(hdr), 24);
  if (in.gcount() < 24) return {100, 100};
  auto be = [&](int o) {
    return (hdr[o] << 24) | (hdr[o + 1] << 16) | (hdr[o + 2] << 8) | hdr[o + 3];
  };
  return {static_cast<float>(be(16)), static_cast<float>(be(20))};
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
  s->file = Resources::resolve(path, {".svg"});
  if (!s->file.empty()) {
    s->kind = SpriteSource::Kind::Svg;
    s->nativeSize = svgSize(s->file);
    return s;
  }
  s->file = Resources::resolve(path, {".png"});
  if (!s->file.empty()) {
    s->kind = SpriteSource::Kind::Png;
    s->nativeSize = pngSize(s->file);
    return s;
  }
  return nullptr;
}

}  // namespace

Sprite Sprite::load(const std::string& loadPath) {
  auto& c = cache();
  auto it = c.find(loadPath);
  if (it != c.end()) return Sprite(it->second);
  auto source = makeSource(loadPath);
  if (!source) {
    Log::error("sprite not found: " + loadPath);
    return Sprite();
  }
  c.emplace(loadPath, source);
  return Sprite(source);
}

void Sprite::setDiskCacheAllowed(bool allowed) { RasterDiskCache::allowStores(allowed); }

bool Sprite::exists(const std::string& loadPath) {
  if (cache().count(loadPath)) return true;
  if (loadPath.rfind(kEmojiPrefix, 0) == 0)
    return loadPath.size() > std::char_traits<char>::length(kEmojiPrefix);
  return !Resources::resolve(loadPath, {".svg", ".png"}).empty();
}

const std::string& Sprite::path() const {
  static const std::string empty;
  return source_ ? source_->path : empty;
}

Vec2 Sprite::nativeSize() const { return source_ ? source_->nativeSize : Vec2{0, 0}; }

}  // namespace vm
