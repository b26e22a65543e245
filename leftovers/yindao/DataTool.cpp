/*
 * Shows a pointing hand for a numbered tutorial step and records the step when the hand is hidden.
 * The hands and yd_index are static, so all callers share one tutorial state. Hiding keeps
 * yd_index, so asking for the same step again shows nothing until a different step has come
 * between.
 */
#include "leftovers/yindao/DataTool.h"

#include "core/GameManager.h"
#include "ui/effects/EffectTool.h"
#include "velmora/Tween.h"

vm::Ref<vm::Node> DataTool::shou;
vm::Ref<vm::Node> DataTool::shouImg;
int32_t DataTool::yd_index = 0;

bool DataTool::isWorldStep(int32_t index) { return index == 1 || index == 2 || index == 6; }

bool DataTool::isFlipped(int32_t index) { return index == 2 || index == 5 || index == 6; }

void DataTool::showYindao(int32_t index, vm::Vec3 pos) {
  if (index == yd_index) return;
  yd_index = index;
  bool world = isWorldStep(index);
  vm::Node* hand = world ? shou.get() : shouImg.get();
  if (!hand) return;
  // The earlier step's wiggle would keep pulling the hand back to where that step pointed.
  vm::Tweens::kill(hand);
  hand->setActive(true);
  if (world)
    hand->setWorldPosition({pos.x, pos.y});
  else
    hand->setAnchoredPosition({pos.x, pos.y});
  // Set on each step, so a flip left by an earlier step is undone: after step 2, step 1 puts y
  // back to 1.
  hand->setLocalScale({1, isFlipped(index) ? -1.0f : 1.0f});
  wiggle(index, hand);
}

// World steps move by scene distances (0.2 or 1), interface steps by 10 anchored units; other
// steps keep the hand still.
void DataTool::wiggle(int32_t index, vm::Node* hand) {
  switch (index) {
    case 1:
    case 6:
      EffectTool::ppMoveY(hand, 0.2f, 0.4f);
      break;
    case 2:
      EffectTool::ppMoveX(hand, 1, 0.4f);
      break;
    case 3:
    case 4:
    case 5:
      EffectTool::ppMoveAnchorPosY(hand, 10, 0.4f);
      break;
    default:
      break;
  }
}

void DataTool::hideYindao() {
  if (yd_index <= 0) return;
  for (vm::Node* hand : {shou.get(), shouImg.get()}) {
    if (!hand) continue;
    vm::Tweens::kill(hand);
    hand->setActive(false);
  }
  GameManager& gm = GameManager::Instance();
  // Copied before the saves below, which would otherwise run with the previous step in the game
  // state.
  gm.ydIndex = yd_index;
  gm.localManager.saveBaseData();
  gm.localManager.saveData();
}

void DataTool::ResetForTests() {
  shou = nullptr;
  shouImg = nullptr;
  yd_index = 0;
}
