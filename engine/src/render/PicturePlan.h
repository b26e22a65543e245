#pragma once
#include <utility>
#include <vector>

#include "render/PictureSize.h"
#include "velmora/RenderContext.h"

namespace vm {

class Node;
class SpriteSource;

/// The pictures a node tree would ask the renderer for, with the pixel sizes it would ask for
/// them at: its components draw into this instead of a frame. Inactive nodes and faded-out
/// groups ask for nothing, as in a frame.
class PicturePlan final : public RenderContext {
 public:
  struct Request {
    const SpriteSource* source;
    int w, h;
    PicturePart part;  // only this part shows on screen
  };

  /// Walks `root` and its subtree; `root` counts as shown whatever its own flag and parent (a
  /// copy kept inactive so that it never wakes).
  void collect(Node* root);
  const std::vector<Request>& requests() const { return requests_; }

  void drawSprite(const Sprite& sprite, const Vec2 corners[4], Color color, Rect uv) override;
  void drawPolygon(const Sprite& sprite, const Vec2* points, const Vec2* uvs, int count,
                   Color color) override;
  Vec2 toScreen(Vec2 world) const override;
  float pixelScale() const override;
  float groupAlpha() const override { return alpha_; }

 private:
  void visit(Node* node, float alpha, bool isRoot);
  void ask(const Sprite& sprite, int w, int h, const PicturePart& part = {});

  std::vector<Request> requests_;
  Node* current_ = nullptr;
  bool world_ = false;
  float alpha_ = 1;
};

}  // namespace vm
