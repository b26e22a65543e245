/*
 * Gives level scripts a common start-up, guarded callbacks, delayed actions and a way to reach the
 * screen around them. The game state is taken in awake(), before start() hands over to the level's
 * own initData(), where buttons are bound through onClick(). Click handlers pass through
 * whileAlive(), and picture paths are built from the id that levelId() reads out of the type name.
 */
#include "levels/LevelScript.h"

#include <cassert>
#include <charconv>

#include "core/BaseEvent.h"
#include "core/EventBus.h"
#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "levels/LevelHost.h"
#include "levels/LevelTool.h"
#include "levels/input/DragRules.h"
#include "ui/TimerDelay.h"
#include "velmora/Button.h"
#include "velmora/Node.h"
#include "velmora/Object.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(LevelScript) {}

void LevelScript::awake() { gameManager = &GameManager::Instance(); }

void LevelScript::start() { initData(); }

void LevelScript::postSuccess() { EventBus::Instance().post(BaseEvent(GameEvent::Tan_guo)); }

void LevelScript::moveDragYun(vm::Node* tran) { DragRules::follow(tran); }

LevelHost* LevelScript::host() const {
  // The search begins at the parent, so a host on the level's own node is not considered;
  // components no longer alive are passed over.
  for (const vm::Node* n = node() ? node()->parent() : nullptr; n; n = n->parent())
    for (const auto& c : n->components())
      if (auto* h = dynamic_cast<LevelHost*>(c.get()); h && c->alive()) return h;
  return nullptr;
}

int LevelScript::levelId() const {
  std::string_view name = typeName();
  // "GK12" gives 12, while "GK" is too short and "GK12b" has text after the digits, so both give
  // 0.
  if (name.size() < 3 || name.substr(0, 2) != "GK") return 0;
  int id = 0;
  auto [end, ec] = std::from_chars(name.data() + 2, name.data() + name.size(), id);
  return ec == std::errc() && end == name.data() + name.size() ? id : 0;
}

std::string LevelScript::picturePath(const std::string& name) const {
  return LevelTool::picturePath(levelId(), name);
}

void LevelScript::onClick(vm::Button* button, std::function<void()> handler) {
  assert(button && "a level binds a click to a button its template did not supply");
  // Where asserts are compiled out, a missing button leaves the click unbound instead of being
  // dereferenced.
  if (!button) return;
  button->onClick.addListener([run = whileAlive(std::move(handler))](const vm::Args&) { run(); });
}

std::function<void()> LevelScript::whileAlive(std::function<void()> fn) {
  // The reference is tested at each call, not when the callback is wrapped, so the holder may keep
  // it as long as it likes.
  return [self = vm::Ref<LevelScript>(this), fn = std::move(fn)] {
    if (self) fn();
  };
}

int LevelScript::delayToInvoke(std::function<void()> action, float seconds) {
  return TimerDelay::DelayToInvoke(this, std::move(action), seconds);
}
