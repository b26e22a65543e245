/*
 * Keeps the level of one grid button in gkIndex, where -1 means locked, and starts that level on a
 * tap. GameView calls setCont or setLock first and changeColor after it, and repeats this on the
 * same button at each page turn.
 */
#include "home/GkBtn.h"

#include "core/EventBus.h"
#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "velmora/Node.h"
#include "velmora/Physics2D.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GkBtn) {
  t.field("txt_num", &GkBtn::txt_num);
  t.field("img_bg", &GkBtn::img_bg);
  t.field("img_suo", &GkBtn::img_suo);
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

void GkBtn::setCont(int index) {
  gkIndex = index;
  if (txt_num) txt_num->text = std::to_string(index);
  // The button may have shown a locked level on the previous page.
  if (img_suo) img_suo->node()->setActive(false);
}

void GkBtn::changeColor(int type) {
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
  if (gkIndex <= 0) return;
  // Levels with bodies expect the gravity they were designed under, whatever a level left.
  vm::Physics2D::setGravity({0, -10});
  // Must precede the post: the event carries no level, and GameView::onStartGame works from curGk.
  GameManager::Instance().curGk = gkIndex;
  EventBus::Instance().post(BaseEvent(GameEvent::Start_game));
}
