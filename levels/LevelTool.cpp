/*
 * Gives the level scripts their answer feedback by changing an image's sprite and the alpha of the
 * CanvasGroup on its node. Alpha changes go through setAlpha or flash, which both kill the group's
 * running tweens first, so the latest call decides what is seen. showMark works differently: it
 * activates the node and leaves alpha alone.
 */
#include "levels/LevelTool.h"

#include <cassert>

#include "velmora/CanvasGroup.h"
#include "velmora/Image.h"
#include "velmora/Node.h"
#include "velmora/Sprite.h"
#include "velmora/Tween.h"

// For example, level 1023 with the name "zt" gives "img/res/gk/1023/zt".
std::string LevelTool::picturePath(int levelId, const std::string& name) {
  return "img/res/gk/" + std::to_string(levelId) + "/" + name;
}

void LevelTool::setSprite(vm::Image* image, const std::string& loadPath) {
  assert(image && "setSprite on a missing image");
  // With NDEBUG the assert compiles away, and this return keeps a null image from being
  // dereferenced.
  if (!image) return;
  image->sprite = vm::Sprite::load(loadPath);
}

vm::Node* LevelTool::childMark(vm::Node* node, std::string_view name) {
  if (!node) return nullptr;
  for (auto& child : node->children())
    if (child->name == name) return child.get();
  return nullptr;
}

vm::CanvasGroup* LevelTool::fadeGroup(vm::Node* node) {
  vm::CanvasGroup* group = node ? node->getComponent<vm::CanvasGroup>() : nullptr;
  assert(group && "the level template must give this node a CanvasGroup");
  return group;
}

void LevelTool::setAlpha(vm::Node* node, float alpha) {
  vm::CanvasGroup* group = fadeGroup(node);
  if (!group) return;
  // Without the kill, a fade left running by flash would keep pulling alpha towards 0, and the
  // tick from rightMark would vanish.
  vm::Tweens::kill(group);
  group->alpha = alpha;
}

void LevelTool::flash(vm::Node* node, float seconds) {
  vm::CanvasGroup* group = fadeGroup(node);
  if (!group) return;
  // A new flash replaces a running one, so repeated taps always start again from 1.
  vm::Tweens::kill(group);
  group->alpha = 1;
  vm::Tweens::fade(group, 0, seconds).ease(vm::Ease::Linear);
}

void LevelTool::hideMark(vm::Image* mark) {
  if (mark) setAlpha(mark->node(), 0);
}

void LevelTool::wrongMark(vm::Image* mark) {
  if (mark) flash(mark->node());
}

void LevelTool::wrongMarkCross(vm::Image* mark) {
  if (!mark) return;
  setSprite(mark, kCross);
  flash(mark->node());
}

void LevelTool::rightMark(vm::Image* mark) {
  if (!mark) return;
  setAlpha(mark->node(), 1);
  setSprite(mark, kTick);
}

void LevelTool::showMark(vm::Image* mark, const std::string& loadPath) {
  if (!mark) return;
  if (!loadPath.empty()) setSprite(mark, loadPath);
  mark->node()->setActive(true);
}
