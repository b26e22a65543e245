/*
 * Shows a level's state on one grid tile and turns a tap into a level start. Opening or locking
 * the tile sets gkIndex, which the tap reads: a positive number becomes curGk and is announced by
 * event, anything else shakes the tile. Locking also resets the colour, but opening leaves it for
 * a changeColor call.
 */
#include "home/GkBtn.h"

#include "core/EventBus.h"
#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "ui/SceneTool.h"
#include "velmora/Node.h"
#include "velmora/Physics2D.h"
#include "velmora/Tween.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GkBtn) {
  t.field("txt_num", &GkBtn::txt_num);
  t.field("img_bg", &GkBtn::img_bg);
  t.field("img_suo", &GkBtn::img_suo);
  t.field("img_mark", &GkBtn::img_mark).optional();
  t.field("gkIndex", &GkBtn::gkIndex);
  t.method("onClickStart", &GkBtn::onClickStart);
}

std::string GkBtn::spritePathFor(int type) {
  std::string name;
  switch (type) {
    case kWhite:
      name = "whjte";
      break;
    case kGreen:
      name = "green";
      break;
    case kRed:
      name = "red";
      break;
    default:
      break;
  }
  return "img/res/gksel/" + name;
}

std::string GkBtn::markPathFor(int type) {
  switch (type) {
    case kGreen:
      return "img/res/gksel/solved";
    case kRed:
      return "img/res/gksel/skipped";
    default:
      return {};
  }
}

std::string GkBtn::lockedNotice(int gk, int nextOpen) {
  return "第" + std::to_string(gk) + "关还没解锁，先过第" + std::to_string(nextOpen) + "关";
}

void GkBtn::setCont(int index) {
  gkIndex = index;
  if (txt_num) txt_num->text = std::to_string(index);
  if (img_suo) img_suo->node()->setActive(false);
}

// The mark comes before the background check, so a tile without img_bg still gets it.
void GkBtn::changeColor(int type) {
  if (img_mark) {
    std::string mark = markPathFor(type);
    if (!mark.empty()) img_mark->sprite = vm::Sprite::load(mark);
    img_mark->node()->setActive(!mark.empty());
  }
  if (!img_bg) return;
  img_bg->sprite = vm::Sprite::load(spritePathFor(type));
}

void GkBtn::setLock() {
  gkIndex = -1;
  if (txt_num) txt_num->text.clear();
  if (img_suo) img_suo->node()->setActive(true);
  changeColor(kWhite);
}

void GkBtn::onClickStart() {
  if (gkIndex <= 0) {
    shake();
    if (tileGk > 0) SceneTool::prompt(lockedNotice(tileGk, GameManager::Instance().maxSuccGK + 1));
    return;
  }
  // Levels with bodies expect the gravity they were designed under, whatever a level left.
  vm::Physics2D::setGravity({0, -10});
  // Set before the post, so listeners of Start_game find the chosen level.
  GameManager::Instance().curGk = gkIndex;
  EventBus::Instance().post(BaseEvent(GameEvent::Start_game));
}

void GkBtn::shake() {
  vm::Node* n = node();
  // Taken only at rest: a tap mid-shake, at rest + 6 say, would otherwise make that the rest
  // position and the tile would drift.
  if (!shaking_) restX_ = n->anchoredPosition().x;
  vm::Tweens::kill(n);
  n->setAnchoredPosition({restX_, n->anchoredPosition().y});
  shaking_ = true;
  vm::Ref<GkBtn> self(this);
  // Four legs go out and back twice, ending at restX_ after 0.2 s; an odd count would end 10 units
  // off.
  vm::Tweens::moveAnchoredX(n, restX_ + kShakeOffset, kShakeLeg)
      .ease(vm::Ease::Linear)
      .loops(4, vm::LoopType::Yoyo)
      .onComplete([self] {
        if (GkBtn* b = self.get()) b->shaking_ = false;
      });
}
