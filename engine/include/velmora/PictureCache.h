#pragma once
#include <cstddef>
#include <string>

namespace vm {

class Node;

/// The renderer's made pictures (sprite rasters), as far as the game steers them: made ahead
/// for a screen about to show, released when a screen is left for good.
class PictureCache {
 public:
  /// Has the pictures of the template `loadPath` made ahead, at the sizes they will be drawn
  /// when a copy of it is placed under `parent`: a copy is laid out there unseen (its
  /// components never wake), and every SVG picture it shows is rasterised on the picture
  /// worker. A frame that needs one that is not ready yet makes it itself, so a slow machine
  /// still shows the right picture. Returns the number of pictures asked for.
  static int prefetch(const std::string& loadPath, Node* parent);
  /// Pictures asked for ahead and not yet made.
  static size_t pending();
  /// Drops the made pictures of every sprite whose load path starts with `prefix` (a level's
  /// picture folder, once the level is left), except those the current frame draws.
  static void release(const std::string& prefix);
};

}  // namespace vm
