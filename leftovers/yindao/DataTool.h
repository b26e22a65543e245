#pragma once
#include <cstdint>

#include "velmora/Math.h"
#include "velmora/Node.h"
#include "velmora/Object.h"

/// The tutorial's pointing hand: numbered steps, each shown by one of two hands with its own
/// wiggle, and the last step shown remembered in the game state (ydIndex, saved) so that the
/// tutorial is not repeated. The screen that uses it assigns the two hands (the templates
/// prefab/effect/yindao/Shou and ShouImg are made for it).
class DataTool {
 public:
  /// Templates of the two hands.
  static constexpr const char* kShouTemplate = "prefab/effect/yindao/Shou";
  static constexpr const char* kShouImgTemplate = "prefab/effect/yindao/ShouImg";

  /// The world-space hand, for steps that point at scene objects (1, 2 and 6).
  static vm::Ref<vm::Node> shou;
  /// The interface hand (anchored positions), for every other step.
  static vm::Ref<vm::Node> shouImg;
  /// The step shown last; 0 before any.
  static int32_t yd_index;

  /// Shows step `index` pointing at `pos` (world position for world steps, anchored x and y
  /// otherwise), unless it is the step already shown.
  static void showYindao(int32_t index, vm::Vec3 pos);
  /// Stops and hides both hands and saves the last step shown as GameManager.ydIndex; nothing
  /// before the first step.
  static void hideYindao();

  /// True for the steps of the world-space hand.
  static bool isWorldStep(int32_t index);
  /// True for the steps whose hand is flipped upside down.
  static bool isFlipped(int32_t index);

  /// Test-only: forgets the hands and the step.
  static void ResetForTests();

 private:
  static void wiggle(int32_t index, vm::Node* hand);
};
