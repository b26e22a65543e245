/*
 * Compares the egg's rectangle with the region's in anchored coordinates when a piece is dropped,
 * and changes the egg's picture once that drop solves.
 */
#include "levels/drop/GK1042.h"

#include "levels/LevelTool.h"
#include "levels/input/DragRules.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1042) {
  DropLevel::describe(t);
  t.field("img_dan1", &GK1042::img_dan1);
  t.field("img_dan2", &GK1042::img_dan2);
  t.field("img_dan3", &GK1042::img_dan3);
  t.field("img_gz", &GK1042::img_gz);
}

bool GK1042::dropped(vm::Node* tran) const {
  vm::Image* egg = img_dan1.get();
  vm::Image* region = img_gz.get();
  if (!egg || !region || tran != egg->node()) return false;
  vm::Vec2 p = DragRules::anchored(egg->node());
  vm::Vec2 t = DragRules::anchored(region->node());
  // Leaving to the right or downwards does not count.
  bool outLeft = p.x + kEggHalf.x < t.x - kRegionHalf.x;
  // With the region at (0, 0), the egg's centre must be above y = 180 (120 + 60) or left of x =
  // -320 (-190 - 130).
  bool outAbove = p.y - kEggHalf.y > t.y + kRegionHalf.y;
  return outLeft || outAbove;
}

void GK1042::onSolved() { LevelTool::setSprite(img_dan1.get(), picturePath("dan2")); }
