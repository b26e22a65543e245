#pragma once
// Plays one level template on its own in a level area like the level screen's, with fresh
// game singletons, and input only through the Actor (real frames, real pointer).
#include <memory>
#include <string>

#include "autoplay/Actor.h"
#include "autoplay/LevelStage.h"
#include "support/EngineFixture.h"

namespace vm {
class CanvasGroup;
class Node;
}  // namespace vm

namespace leveltest {

class LevelFixture : public vmtest::EngineFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Loads "prefab/scene/gk/GK<id>" into the stage and runs its first frame (initData).
  vm::Node* load(int levelId);
  /// "tan_guo" posts since the last load.
  int successes() const { return stage_->successCount(); }
  /// The node a target names (as the script runner does); fails the test when missing.
  vm::Node* node(const std::string& target);
  /// The fade-group alpha of the node (-1 when it has none).
  static float groupAlpha(const vm::Node* node);
  float groupAlpha(const std::string& target) { return groupAlpha(node(target)); }
  /// The alpha of the target node's first Graphic (Image or Text).
  float graphicAlpha(const std::string& target);

  autoplay::Actor actor;
  std::unique_ptr<autoplay::LevelStage> stage_;
  /// The screen the engine starts with; a fixture may change it before SetUp.
  int screenWidth = 750;
  int screenHeight = 1334;
};

}  // namespace leveltest
