/*
 * Walks a figure back and forth until the player's finger brings the net close to it. walk()
 * chains two tweens and then calls itself for the next round, while update() moves the net to the
 * finger and tests the distance. A catch kills the walk, swaps the pictures and clears isStart,
 * which ends the testing.
 */
#include "levels/timed/GK1052.h"

#include <cmath>

#include "velmora/EventSystem.h"
#include "velmora/Input.h"
#include "velmora/Tween.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1052) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1052::img_cuo);
  t.field("tran_role", &GK1052::tran_role);
  t.field("tran_role2", &GK1052::tran_role2);
  t.field("pos", &GK1052::pos);
}

void GK1052::initData() {
  if (vm::Image* cuo = img_cuo.get()) cuo->node()->setActive(false);
  if (vm::Node* caught = tran_role2.get()) caught->setActive(false);
  walk(kLeg, kLegSeconds);
}

void GK1052::walk(float distance, float seconds) {
  vm::Node* role = tran_role.get();
  if (!role) return;
  float x = role->anchoredPosition().x;
  vm::Tweens::moveAnchoredX(role, x + distance, seconds)
      .ease(vm::Ease::Linear)
      .onComplete(whileAlive([this, distance, seconds] {
        vm::Node* there = tran_role.get();
        if (!there) return;
        there->setLocalScale({-1, 1});
        // Measured from where the leg ended: from 100 with a distance of 50 it goes to 150 and
        // back to 100, so rounds do not drift.
        float back = there->anchoredPosition().x - distance;
        vm::Tweens::moveAnchoredX(there, back, seconds)
            .ease(vm::Ease::Linear)
            .onComplete(whileAlive([this, distance, seconds] {
              if (vm::Node* home = tran_role.get()) home->setLocalScale({1, 1});
              walk(distance, seconds);
            }));
      }));
}

void GK1052::update() {
  vm::Node* role = tran_role.get();
  vm::Node* net = pos.get();
  // Exactly one finger: a second one on the screen never catches.
  if (!isStart || vm::Input::touchCount() != 1 || !role || !net) return;
  // A press on the top bar or a dialog over the yard is not the player reaching for the chick.
  if (vm::EventSystem::isPressCovered(node())) return;
  net->setWorldPosition(vm::Input::mousePosition());
  // Reads the net's position after the move above. The difference is meaningful as long as both
  // nodes share a parent and anchors.
  vm::Vec2 d = net->anchoredPosition() - role->anchoredPosition();
  if (std::fabs(d.x) >= kReach || std::fabs(d.y) >= kReach) return;
  // Also breaks the chain of legs, which would otherwise keep starting new ones.
  vm::Tweens::kill(role);
  if (vm::Node* caught = tran_role2.get()) caught->setActive(true);
  isStart = false;
  if (auto* picture = role->getComponent<vm::Image>()) picture->setEnabled(false);
  if (vm::Image* cuo = img_cuo.get()) cuo->node()->setActive(true);
  postSuccess();
}
