/*
 * Finds pieces by target string and drives or reads them directly, without a finger: a position
 * goes onto the node and a release to the piece's drag component.
 */
#include "levels/multidrag/MultidragFixture.h"

#include "levels/LevelTool.h"
#include "levels/input/DragArea.h"
#include "levels/input/DragCompArea.h"
#include "velmora/Engine.h"
#include "velmora/Image.h"
#include "velmora/Node.h"

namespace leveltest {

void MultidragFixture::dropAt(const std::string& target, vm::Vec2 anchored) {
  node(target)->setAnchoredPosition(anchored);
  release(target);
}

void MultidragFixture::release(const std::string& target) {
  vm::Node* piece = node(target);
  // DragCompArea is tried first, so a piece with both components gets one release; one with
  // neither fails the test but lets it run on.
  if (auto* comp = piece->getComponent<DragCompArea>())
    comp->OnPointerUp();
  else if (auto* area = piece->getComponent<DragArea>())
    area->onMouseUp();
  else
    ADD_FAILURE() << target << " has no drag component";
}

std::string MultidragFixture::sprite(const std::string& target) {
  auto* image = node(target)->getComponent<vm::Image>();
  return image ? image->sprite.path() : "";
}

bool MultidragFixture::markShown(const std::string& target, const char* name) {
  vm::Node* mark = LevelTool::childMark(node(target), name);
  return mark && mark->activeSelf();
}

// At a canvas scale of 2, the offset {10, 0} lands 20 to the right of the centre.
vm::Vec2 MultidragFixture::screenAt(vm::Vec2 layout) {
  vm::Vec2 centre = stage_->area()->worldPosition();
  return centre + layout * vm::Engine::instance().canvasScale();
}

}  // namespace leveltest
