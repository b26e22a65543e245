/*
 * Spawns cows in pairs on a timer and counts the ones the player catches. update() calls spawn(),
 * which takes a cow from the pool, picks its direction at random and starts its flight; the cow is
 * freed again either by the end of that flight or by onCatch(). The shiyong field ties these
 * together: 0 means free for reuse, 1 means in flight.
 */
#include "levels/timed/GK1011.h"

#include <string>

#include "levels/LevelTool.h"
#include "ui/AudioButton.h"
#include "velmora/Image.h"
#include "velmora/Template.h"
#include "velmora/Time.h"
#include "velmora/Tween.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1011) {
  t.base("LevelScript");
  t.field("niuObj", &GK1011::niuObj);
  t.field("txt_num", &GK1011::txt_num);
  t.field("ctn", &GK1011::ctn);
}

void GK1011::initData() {
  vm::Text* counter = txt_num.get();
  if (vm::Node* mark = counter ? LevelTool::childMark(counter->node()) : nullptr)
    mark->setActive(false);
  if (vm::Node* model = niuObj.get()) model->setActive(false);
}

void GK1011::update() {
  ntime += vm::Time::deltaTime();
  // The time beyond one second is dropped by the reset below, so a long frame still brings a
  // single pair.
  if (ntime < 1 || !isPlay) return;
  ntime = 0;
  spawn();
  spawn();
}

Niu* GK1011::takeFromPool() {
  for (auto& ref : niuAry) {
    Niu* niu = ref.get();
    if (niu && niu->shiyong == 0) return niu;
  }
  vm::Node* model = niuObj.get();
  vm::Node* parent = ctn.get();
  if (!model || !parent) return nullptr;
  vm::Node* copy = vm::Templates::instantiate(kCowTemplate, parent);
  Niu* niu = copy ? copy->getComponent<Niu>() : nullptr;
  if (!niu) return nullptr;
  // A copy of the model: its layout too, not only its parts.
  copy->setAnchors(model->rect().anchorMin, model->rect().anchorMax);
  copy->setPivot(model->rect().pivot);
  copy->setSizeDelta(model->sizeDelta());
  niuAry.push_back(niu);
  // Bound once, when the copy is made. Reused cows keep this handler; binding it on each spawn
  // could count one catch several times.
  onClick(copy->getComponent<AudioButton>(), [this, niu] { onCatch(niu); });
  return niu;
}

void GK1011::spawn() {
  Niu* niu = takeFromPool();
  if (!niu) return;
  niu->shiyong = 1;
  // Values 0 to 50 fall and 51 to 99 rise, so 51 in 100 cows fall.
  int r = std::uniform_int_distribution<int>(0, 99)(rng_);
  float x = std::uniform_real_distribution<float>(-1.2f, 1.2f)(rng_);
  niu->fang = r <= 50 ? 1 : -1;
  float from = niu->fang == 1 ? kTop : kBottom;
  float to = niu->fang == 1 ? kBottom : kTop;
  vm::Node* cow = niu->node();
  // Copies go back to the pool and return either way, so each flight sets its picture: a
  // rising cow hangs from a balloon, a falling one tumbles down.
  LevelTool::setSprite(cow->getComponent<vm::Image>(),
                       picturePath(niu->fang == 1 ? kFallingPicture : kRisingPicture));
  cow->setActive(true);
  cow->setAnchoredPosition({x * 200, from});
  vm::Tweens::moveAnchoredY(cow, to, kFlightSeconds).ease(vm::Ease::Linear).onComplete([niu] {
    niu->shiyong = 0;
    niu->node()->setActive(false);
  });
}

void GK1011::onCatch(Niu* niu) {
  niu->shiyong = 0;
  // The cow is already free for reuse, so its old flight must stop: it would go on moving the
  // node, and its end would hide the cow in the middle of a later flight.
  vm::Tweens::kill(niu->node());
  niu->node()->setActive(false);
  // A falling cow has fang 1 and takes 5 to 4; a rising one has -1 and takes 5 to 6.
  num -= niu->fang;
  vm::Text* counter = txt_num.get();
  if (counter) counter->text = "接住" + std::to_string(num) + "个掉下来的牛!";
  if (num != 0) return;
  // The cows on the screen stay where they are.
  for (auto& ref : niuAry)
    if (Niu* other = ref.get()) vm::Tweens::kill(other->node());
  isPlay = false;
  if (vm::Node* mark = counter ? LevelTool::childMark(counter->node()) : nullptr)
    mark->setActive(true);
  postSuccess();
}
