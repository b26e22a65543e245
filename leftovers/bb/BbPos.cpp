/*
 * Drives a portrait node's look by switching its parts on and off and spinning the portrait. Parts
 * that are not assigned are skipped, though isZhe and isWH still take the requested value.
 * isPlaying guards the spin, so repeated starts do not stack tweens and a stop without a start
 * changes nothing.
 */
#include "leftovers/bb/BbPos.h"

#include "velmora/Node.h"
#include "velmora/Tween.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(BbPos) {
  t.field("img_head", &BbPos::img_head);
  t.field("img_headbg", &BbPos::img_headbg);
  t.field("txt_name", &BbPos::txt_name);
  t.field("zhe", &BbPos::zhe);
  t.field("wenhao", &BbPos::wenhao);
  t.method("playxuline", &BbPos::playxuline);
  t.method("stopxuline", &BbPos::stopxuline);
}

namespace {

template <class T>
void setShown(const vm::Ref<T>& ref, bool shown) {
  if (T* c = ref.get()) c->node()->setActive(shown);
}

}  // namespace

void BbPos::awake() {
  setZhe(false);
  showWH(false);
}

void BbPos::setZhe(bool val) {
  setShown(zhe, val);
  isZhe = val;
}

void BbPos::showWH(bool val) {
  isWH = val;
  setShown(wenhao, val);
}

// Null when there is no name text, so callers test the result.
vm::Node* BbPos::namePlate() const {
  vm::Text* t = txt_name.get();
  return t ? t->node()->parent() : nullptr;
}

// updateHead brings the plate and the frame back but leaves isClick as set here.
void BbPos::initData() {
  if (vm::Node* plate = namePlate()) plate->setActive(false);
  isClick = false;
  setShown(img_headbg, false);
}

void BbPos::updateHead(const vm::Sprite& spr, const std::string& name) {
  if (vm::Node* plate = namePlate()) plate->setActive(true);
  if (vm::Image* head = img_head.get()) head->sprite = spr;
  if (vm::Text* t = txt_name.get()) t->text = name;
  setShown(img_headbg, true);
}

void BbPos::playxuline() {
  if (isPlaying) return;
  vm::Image* head = img_head.get();
  // isPlaying is still false here, so a later call can start the spin once a portrait is assigned.
  if (!head) return;
  isPlaying = true;
  vm::Node* n = head->node();
  n->setLocalScale({kSpinScale, kSpinScale});
  // Literal degrees: 0 to 360 turns once round; each cycle starts again from 0.
  vm::Tweens::rotate(n, 360, kSpinTime).ease(vm::Ease::Linear).loops(-1, vm::LoopType::Restart);
}

void BbPos::stopxuline() {
  if (!isPlaying) return;
  isPlaying = false;
  vm::Image* head = img_head.get();
  if (!head) return;
  vm::Node* n = head->node();
  // The endless tween goes first; left running, it would overwrite the rotation reset below.
  vm::Tweens::kill(n);
  n->setLocalScale({1, 1});
  n->setLocalRotation(0);
}
