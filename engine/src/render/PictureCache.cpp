#include "velmora/PictureCache.h"

#include "render/PicturePlan.h"
#include "render/Renderer.h"
#include "render/SpriteTextures.h"
#include "velmora/Node.h"
#include "velmora/Template.h"

namespace vm {
namespace {

SpriteTextures* pictures() {
  Renderer* r = Renderer::current();
  return r ? r->sprites() : nullptr;
}

}  // namespace

int PictureCache::prefetch(const std::string& loadPath, Node* parent) {
  SpriteTextures* made = pictures();
  if (!made || !parent) return 0;
  std::shared_ptr<Node> copy = Templates::instantiateDetached(loadPath);
  if (!copy) return 0;
  // Placed where the real copy will be, but inactive: laid out the same, never woken. Taken
  // out again before anything else can see it.
  if (!copy->activeSelf()) return 0;
  copy->setActive(false);
  copy->setParent(parent);
  PicturePlan plan;
  plan.collect(copy.get());
  copy->setParent(nullptr);
  for (const PicturePlan::Request& r : plan.requests()) made->prefetch(*r.source, r.w, r.h, r.part);
  return static_cast<int>(plan.requests().size());
}

size_t PictureCache::pending() {
  SpriteTextures* made = pictures();
  return made ? made->pendingPrefetches() : 0;
}

void PictureCache::release(const std::string& prefix) {
  if (SpriteTextures* made = pictures()) made->release(prefix);
}

}  // namespace vm
