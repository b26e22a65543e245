#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Texture;

namespace vm {

/// A texture the renderer made, with its pixel size.
struct CachedTexture {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  bool opaque = false;  ///< every pixel fully opaque: drawn untinted it needs no blending
  /// Unique to this texture's pixels for the whole run (set when cached): a frame's list of
  /// draws names its pictures by it.
  uint64_t serial = 0;
};

/// Textures by key, least recently used dropped first once either bound is passed. Owns the
/// textures it holds.
class TextureCache {
 public:
  TextureCache(size_t maxEntries, size_t maxBytes) : maxEntries_(maxEntries), maxBytes_(maxBytes) {}
  ~TextureCache() { clear(); }
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The texture under `key` (marked as just used), or nullptr.
  const CachedTexture* find(const std::string& key);
  /// Stores a texture under `key` (replacing one already there) and evicts beyond the bounds.
  const CachedTexture& insert(const std::string& key, CachedTexture texture);
  /// True when `key` is cached, without touching its age.
  bool contains(const std::string& key) const { return index_.count(key) != 0; }
  size_t size() const { return index_.size(); }
  size_t bytes() const { return bytes_; }
  void clear();

  /// Starts a frame: textures used from now on stay until the next frame starts, whatever the
  /// bounds (the renderer draws a frame's list of pictures after it has gathered them all).
  static void beginFrame() { ++frame_; }

  /// Drops every entry whose key `pred` accepts, except those drawn in the current frame.
  template <class P>
  size_t removeIf(P&& pred) {
    size_t removed = 0;
    for (auto it = order_.begin(); it != order_.end();) {
      if ((it->usedInFrame == frame_ && frame_ != 0) || !pred(it->key)) {
        ++it;
        continue;
      }
      drop(*it);
      index_.erase(it->key);
      it = order_.erase(it);
      ++removed;
    }
    return removed;
  }

  /// Calls fn(key, texture) for every entry, most recent first.
  template <class F>
  void forEach(F&& fn) const {
    for (auto& e : order_) fn(e.key, e.texture);
  }

 private:
  struct Entry {
    std::string key;
    CachedTexture texture;
    uint64_t usedInFrame = 0;
  };
  static inline uint64_t frame_ = 0;
  void evict();
  void drop(Entry& e);
  static size_t sizeOf(const CachedTexture& t) {
    return static_cast<size_t>(t.w) * static_cast<size_t>(t.h) * 4;
  }

  size_t maxEntries_, maxBytes_;
  size_t bytes_ = 0;
  std::list<Entry> order_;  // front: most recently used
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace vm
