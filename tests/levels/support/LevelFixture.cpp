/*
 * Gives each level test a fresh engine and a stage to load levels on, with lookups that record a
 * failure when a target is missing. Shared singletons are reset around each test so that no state
 * leaks into the next.
 */
#include "levels/support/LevelFixture.h"

#include "core/EventBus.h"
#include "core/GameManager.h"
#include "velmora/CanvasGroup.h"
#include "velmora/Graphic.h"
#include "velmora/Input.h"
#include "velmora/Node.h"
#include "velmora/Settings.h"

namespace leveltest {

void LevelFixture::SetUp() {
  vm::Settings::instance().reset();
  GameManager::ResetForTests();
  EventBus::ResetForTests();
  startEngine(screenWidth, screenHeight);
  stage_ = std::make_unique<autoplay::LevelStage>();
}

void LevelFixture::TearDown() {
  // The stage goes first and one more frame runs while the engine is still up.
  stage_.reset();
  frames(1);
  EngineFixture::TearDown();
  vm::Input::reset();
  EventBus::ResetForTests();
}

vm::Node* LevelFixture::load(int levelId) {
  vm::Node* copy = stage_->load(levelId);
  EXPECT_NE(copy, nullptr) << "no template for level " << levelId;
  actor.frames(1);
  return copy;
}

vm::Node* LevelFixture::node(const std::string& target) {
  vm::Node* n = actor.tryFind(target);
  EXPECT_NE(n, nullptr) << target;
  return n;
}

// Returns -1, which no real alpha equals, when the node or its group is missing.
float LevelFixture::groupAlpha(const vm::Node* n) {
  auto* group = n ? n->getComponent<vm::CanvasGroup>() : nullptr;
  return group ? group->alpha : -1;
}

float LevelFixture::graphicAlpha(const std::string& target) {
  vm::Node* n = node(target);
  auto* graphic = n ? n->getComponent<vm::Graphic>() : nullptr;
  return graphic ? graphic->color.a : -1;
}

}  // namespace leveltest
