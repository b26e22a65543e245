/*
 * Turns a level's short field names into runner targets, and uses the level's id and node tree to
 * measure offsets and read shown text.
 */
#include "autoplay/LevelActor.h"

#include <vector>

#include "velmora/Node.h"
#include "velmora/Text.h"

namespace autoplay {

std::string LevelActor::target(const std::string& name) const {
  // rfind with position 0 matches only at the start, making it a prefix test.
  bool named =
      name.rfind("@", 0) == 0 || name.rfind("path:", 0) == 0 || name.rfind("field:", 0) == 0;
  return named ? name : "field:GK" + std::to_string(levelId) + "." + name;
}

vm::Vec2 LevelActor::besides(const std::string& name, vm::Vec2 layout) const {
  // The width the level area is authored for, in layout units.
  constexpr float kAreaWidth = 750;
  float scale = actor.rect("@GK" + std::to_string(levelId)).w / kAreaWidth;
  // A level 375 wide on screen has scale 0.5, so {-220, 0} lands 110 to the left.
  return point(name) + layout * scale;
}

std::string LevelActor::text(const std::string& name) const {
  vm::Node* node = find(name);
  std::vector<vm::Text*> texts;
  node->getComponentsInChildren(texts);
  if (texts.empty()) throw SolverError(target(name) + " shows no text");
  return texts.front()->text;
}

}  // namespace autoplay
