/*
 * Gives the reward dialogs their common steps for paying gold: announcing it, starting the coin
 * flight, limiting the sum and saving.
 */
#include "home/RewardTool.h"

#include <limits>

#include "core/BaseEvent.h"
#include "core/BaseEventVo.h"
#include "core/EventBus.h"
#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "core/GameTool.h"
#include "ui/SceneTool.h"
#include "velmora/Camera.h"

namespace {
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
}

std::string RewardTool::goldNotice(int64_t amount) {
  return "获得" + GameTool::getBigStrEN(amount) + "金币";
}

void RewardTool::prompt(int64_t amount) { SceneTool::prompt(goldNotice(amount)); }

vm::Vec3 RewardTool::worldPointOf(const vm::Node& node) {
  vm::Vec2 world = vm::Camera::screenToWorld(node.worldPosition());
  return {world.x, world.y, 0};
}

void RewardTool::flyFrom(const vm::Node* from) {
  if (!from) return;
  auto vo = std::make_shared<BaseEventVo>(worldPointOf(*from));
  EventBus::Instance().post(BaseEvent(GameEvent::Gold_fly, vo));
}

int64_t RewardTool::payable(int64_t amount) {
  int64_t gold = GameManager::Instance().gold;
  // Compares by subtraction, since gold + amount could itself overflow. With gold 5 below the
  // maximum, an amount of 10 becomes 5. The gold > 0 test keeps kMax - gold from overflowing; zero
  // and negative amounts pass unchanged.
  if (amount > 0 && gold > 0 && amount > kMax - gold) return kMax - gold;
  return amount;
}

int64_t RewardTool::doubled(int64_t amount) {
  // kMax is odd: kMax / 2 doubled is kMax - 1, and one more would overflow.
  if (amount > kMax / 2) return kMax;
  if (amount < std::numeric_limits<int64_t>::min() / 2) return std::numeric_limits<int64_t>::min();
  return amount * 2;
}

void RewardTool::save() {
  LocalManager& store = GameManager::Instance().localManager;
  store.saveBaseData();
  store.saveData();
}
