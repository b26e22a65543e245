#pragma once
// The multi-step drag levels in a level area of their own. Pieces travel by real drags where
// the finger can reach; exact boundary positions are set on the piece's node and released
// through its drag component, the way the template's binding delivers a release.
#include <gtest/gtest.h>

#include <string>

#include "levels/support/LevelFixture.h"
#include "velmora/Math.h"
#include "velmora/Node.h"

namespace leveltest {

class MultidragFixture : public LevelFixture {
 protected:
  /// Puts a piece at an anchored position and lifts the finger from it, as its binding does.
  void dropAt(const std::string& target, vm::Vec2 anchored);
  /// Lifts the finger from a piece where it is.
  void release(const std::string& target);
  /// The anchored position of the target's node.
  vm::Vec2 at(const std::string& target) { return node(target)->anchoredPosition(); }
  /// The load path of the target's picture ("" for none).
  std::string sprite(const std::string& target);
  /// The target's node is active itself.
  bool shown(const std::string& target) { return node(target)->activeSelf(); }
  /// The target's child mark "Image" (or `name`) is active.
  bool markShown(const std::string& target, const char* name = "Image");
  /// The screen point `layout` units from the level area's centre.
  vm::Vec2 screenAt(vm::Vec2 layout);
};

}  // namespace leveltest
