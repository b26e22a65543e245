#pragma once
#include <memory>

#include "velmora/Object.h"

namespace vm {
class Node;
}

namespace autoplay {

/// A level area like the level screen's game container (750 × 1000 layout units, centred on
/// the canvas) that loads level templates on their own, without the game's screens: level
/// tests and solver development use it. It also counts the "tan_guo" posts while it lives.
class LevelStage {
 public:
  /// The level area's size in layout units (the size level templates are authored for).
  static constexpr float kWidth = 750;
  static constexpr float kHeight = 1000;

  /// Creates the area under the engine's canvas (the engine must be started).
  LevelStage();
  ~LevelStage();
  LevelStage(const LevelStage&) = delete;
  LevelStage& operator=(const LevelStage&) = delete;

  /// Destroys the current copy (at the end of this frame) and instantiates
  /// "prefab/scene/gk/GK<id>" in the area; null when the template is missing.
  vm::Node* load(int levelId);
  /// Destroys the current copy (at the end of this frame).
  void unload();
  /// The current level copy, or null.
  vm::Node* level() const;
  /// The area node.
  vm::Node* area() const;
  /// "tan_guo" posts since the stage was created or the last load.
  int successCount() const { return *successes_; }

 private:
  vm::Ref<vm::Node> area_;
  vm::Ref<vm::Node> level_;
  std::shared_ptr<int> successes_;
};

}  // namespace autoplay
