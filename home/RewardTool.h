#pragma once
#include <cstdint>
#include <string>

#include "velmora/Math.h"
#include "velmora/Node.h"

/// What the reward dialogs share when they pay: the notice, the coin flight and an amount that
/// cannot wrap the balance.
class RewardTool {
 public:
  /// "获得" + the short form of `amount` + "金币".
  static std::string goldNotice(int64_t amount);
  /// Shows the notice of `amount`.
  static void prompt(int64_t amount);
  /// Posts "gold_fly" from the world point under the interface node `from` (its screen
  /// position through the camera); nothing when the node is gone.
  static void flyFrom(const vm::Node* from);
  /// The world point under a screen position.
  static vm::Vec3 worldPointOf(const vm::Node& node);
  /// `amount`, lowered where needed so that the balance stays at most INT64_MAX.
  static int64_t payable(int64_t amount);
  /// `amount` × 2, saturating at INT64_MAX.
  static int64_t doubled(int64_t amount);
  /// Saves the base record and the game file, as every change of saved state does.
  static void save();
};
