#include "ui/BaseScene.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/ParamVo.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

int32_t BaseScene::sceneIndex = 0;
std::map<int32_t, bool> BaseScene::sceneStateAry;

namespace {

// The hidden position is written exactly, but a screen under a scaled canvas reads its world
// position back through the canvas transform, so allow for float round-off.
bool atHiddenX(float x) { return std::fabs(x - BaseScene::hiddenPos) < 0.01f; }

}  // namespace

vm::Node* BaseScene::panel() const { return node() ? node()->find("Canvas/Panel") : nullptr; }

void BaseScene::awake() {
  if (vm::Node* p = panel()) originalPos = p->anchoredPosition();
  originalPos3 = vm::Vec3(node()->worldPosition());
  originalAnchored = node()->anchoredPosition();
  gameManager = &GameManager::Instance();
  localManager = &gameManager->localManager;
  configManager = &gameManager->configManager;
  index = ++sceneIndex;
  sceneStateAry[index] = isShow;
}

void BaseScene::start() {
  isAwake = true;
  initParam(paramVo);
}

void BaseScene::initParam(std::shared_ptr<ParamVo>) {}

void BaseScene::disableParam(std::shared_ptr<ParamVo>) {}

void BaseScene::show() {
  isShow = true;
  // Before the first frame the first-frame hook makes the initParam call.
  if (isAwake) {
    sceneStateAry[index] = true;
    initParam(paramVo);
  }
  // A screen moved elsewhere while hidden stays where it was put. After a resize the parking
  // spot is no longer at world 10000 (the canvas scale changed), so it is recognised by the
  // layout position it was parked at too.
  if (!node()) return;
  vm::Vec2 at = node()->anchoredPosition();
  bool parked =
      parked_ && std::fabs(at.x - parkedAt_.x) < 0.01f && std::fabs(at.y - parkedAt_.y) < 0.01f;
  if (!parked && !atHiddenX(node()->worldPosition().x)) return;
  parked_ = false;
  if (vm::Node* p = panel()) p->setAnchoredPosition(originalPos);
  node()->setAnchoredPosition(originalAnchored);
}

void BaseScene::hide(bool isDestroy) {
  isShow = false;
  if (vm::Node* p = panel()) p->setAnchoredPosition({hiddenPos, hiddenPos});
  if (node()) {
    node()->setWorldPosition({hiddenPos, hiddenPos});
    parkedAt_ = node()->anchoredPosition();
    parked_ = true;
  }
  sceneStateAry[index] = false;
  disableParam(paramVo);
  if (isDestroy && node()) vm::Node::destroy(node());
}

void BaseScene::showUI() {
  if (vm::Node* p = panel()) p->setAnchoredPosition(originalPos);
}

void BaseScene::hideUI() {
  if (vm::Node* p = panel()) p->setAnchoredPosition({hiddenPos, hiddenPos});
}

void BaseScene::setParam(std::shared_ptr<ParamVo> vo) { paramVo = std::move(vo); }

std::shared_ptr<ParamVo> BaseScene::getParam() const { return paramVo; }

bool BaseScene::isViewAllShow() {
  for (auto& [i, shown] : sceneStateAry)
    if (shown) return true;
  return false;
}

void BaseScene::ResetForTests() {
  sceneIndex = 0;
  sceneStateAry.clear();
}

VM_REGISTER(BaseScene) {
  t.field("isShow", &BaseScene::isShow);
  t.field("isAwake", &BaseScene::isAwake);
  t.field("index", &BaseScene::index);
  t.field("originalPos", &BaseScene::originalPos);
  t.method("show", &BaseScene::show);
  t.method("hide", &BaseScene::hide);
  t.method("showUI", &BaseScene::showUI);
  t.method("hideUI", &BaseScene::hideUI);
}
