/*
 * Hosts one level template at a time in an area node under the engine's canvas and counts success
 * posts. The constructor sets up area and listener, load replaces the level copy and restarts the
 * count, and the destructor undoes both.
 */
#include "autoplay/LevelStage.h"

#include <cassert>
#include <string>

#include "core/EventBus.h"
#include "core/GameEvent.h"
#include "velmora/Engine.h"
#include "velmora/Node.h"
#include "velmora/Template.h"

namespace autoplay {

LevelStage::LevelStage() : successes_(std::make_shared<int>(0)) {
  vm::Engine& engine = vm::Engine::instance();
  assert(engine.initialized() && "a level stage needs a started engine");
  // Where assert is compiled out, the stage stays without an area and load returns null.
  if (!engine.initialized()) return;
  auto area = vm::Node::create("gameCtn", true);
  area->setSizeDelta({kWidth, kHeight});
  area->setParent(engine.canvas());
  area_ = area.get();
  // Named by the counter it owns, so the stage's destructor removes exactly this listener.
  std::weak_ptr<int> counter = successes_;
  EventBus::Instance().addListener(
      GameEvent::Tan_guo,
      EventBus::Listener(successes_.get(), "LevelStage.count", [counter](const EventMsg&) {
        // The callback holds the counter weakly, so a post after the stage is gone changes
        // nothing.
        if (auto c = counter.lock()) ++*c;
      }));
}

LevelStage::~LevelStage() {
  EventBus::Instance().removeListener(GameEvent::Tan_guo,
                                      EventBus::Listener(successes_.get(), "LevelStage.count", {}));
  if (vm::Node* area = area_.get()) vm::Node::destroy(area);
}

vm::Node* LevelStage::load(int levelId) {
  unload();
  *successes_ = 0;
  if (!area_) return nullptr;
  vm::Node* copy =
      vm::Templates::instantiate("prefab/scene/gk/GK" + std::to_string(levelId), area_.get());
  level_ = copy;
  return copy;
}

void LevelStage::unload() {
  if (vm::Node* old = level_.get()) vm::Node::destroy(old);
  // Cleared at once, though the node itself lives until the frame ends.
  level_ = nullptr;
}

vm::Node* LevelStage::level() const { return level_.get(); }

vm::Node* LevelStage::area() const { return area_.get(); }

}  // namespace autoplay
