#include "render/TextureCache.h"

#include <SDL.h>

namespace vm {

const CachedTexture* TextureCache::find(const std::string& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  order_.splice(order_.begin(), order_, it->second);
  it->second->usedInFrame = frame_;
  return &it->second->texture;
}

const CachedTexture& TextureCache::insert(const std::string& key, CachedTexture texture) {
  if (auto it = index_.find(key); it != index_.end()) {
    bytes_ -= sizeOf(it->second->texture);
    if (it->second->texture.texture) SDL_DestroyTexture(it->second->texture.texture);
    order_.erase(it->second);
    index_.erase(it);
  }
  static uint64_t nextSerial = 0;
  texture.serial = ++nextSerial;
  order_.push_front({key, texture, frame_});
  index_[key] = order_.begin();
  bytes_ += sizeOf(texture);
  evict();
  return order_.front().texture;
}

void TextureCache::evict() {
  // The newest entry always stays, even when it alone is over the byte bound.
  while (order_.size() > 1 && (order_.size() > maxEntries_ || bytes_ > maxBytes_)) {
    Entry& old = order_.back();
    if (old.usedInFrame == frame_ && frame_ != 0) break;  // still to be drawn this frame
    drop(old);
    index_.erase(old.key);
    order_.pop_back();
  }
}

void TextureCache::drop(Entry& e) {
  bytes_ -= sizeOf(e.texture);
  // SDL flushes queued draws that still use a texture before destroying it.
  if (e.texture.texture) SDL_DestroyTexture(e.texture.texture);
}

void TextureCache::clear() {
  for (auto& e : order_)
    if (e.texture.texture) SDL_DestroyTexture(e.texture.texture);
  order_.clear();
  index_.clear();
  bytes_ = 0;
}

}  // namespace vm
