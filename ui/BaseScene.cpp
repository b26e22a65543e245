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
  // A screen moved elsewhere while hidden stays where it was put.
  if (!node() || !atHiddenX(node()->worldPosition().x)) return;
  if (vm::Node* p = panel()) p->setAnchoredPosition(originalPos);
  node()->setWorldPosition(originalPos3.xy());
}

void BaseScene::hide(bool isDestroy) {
  isShow = false;
  if (vm::Node* p = panel()) p->setAnchoredPosition({hiddenPos, hiddenPos});
  if (node()) node()->setWorldPosition({hiddenPos, hiddenPos});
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
