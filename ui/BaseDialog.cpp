/*
 * Keeps dialogs alive between uses by moving them in and out of view. The show overloads all end
 * in place, which sets the flags, passes on the parameters, activates the node and positions it;
 * hide reverses the flags and position but leaves the node active. dialogStateAry is shared by all
 * dialogs, keyed by the index awake hands out, and isViewAllShow reads it.
 */
#include "ui/BaseDialog.h"

#include "core/AppEvent.h"
#include "core/BaseEvent.h"
#include "core/BaseEventVo.h"
#include "core/EventBus.h"
#include "core/GameManager.h"
#include "core/ParamVo.h"
#include "velmora/Button.h"
#include "velmora/Tween.h"
#include "velmora/TypeRegistry.h"

int32_t BaseDialog::dialogIndex = 0;
std::map<int32_t, bool> BaseDialog::dialogStateAry;

void BaseDialog::awake() {
  originalPos = node()->anchoredPosition();
  vm::Node* panel = node()->find("Panel");
  animCtn = panel ? panel->child(0) : nullptr;
  gameManager = &GameManager::Instance();
  localManager = &gameManager->localManager;
  configManager = &gameManager->configManager;
  isAwake = true;
  index = ++dialogIndex;
  // Copies isShow rather than false, since place may have set it just before activating the node,
  // which is what led here.
  dialogStateAry[index] = isShow;
}

void BaseDialog::start() { initParam(paramVo); }

void BaseDialog::initParam(std::shared_ptr<ParamVo>) {}

void BaseDialog::disableParam(std::shared_ptr<ParamVo> vo) {
  // Without parameters the event is still posted, with an empty name.
  auto msg = std::make_shared<BaseEventVo>(vo ? vo->name : std::string());
  EventBus::Instance().post(BaseEvent(AppEvent::Dialog_close, msg));
}

void BaseDialog::show(bool isAnim) { place(std::nullopt, isAnim); }

void BaseDialog::show(std::shared_ptr<ParamVo> vo, bool isAnim) {
  paramVo = std::move(vo);
  show(isAnim);
}

void BaseDialog::show(float x, float y) { place(vm::Vec2{x, y}, false); }

void BaseDialog::place(std::optional<vm::Vec2> pos, bool isAnim) {
  // Must come before the activation below, because awake copies this flag into dialogStateAry.
  isShow = true;
  // A dialog whose node starts inactive is not awake yet: activating it below runs the
  // creation hook, and its first-frame hook then makes the initParam call.
  if (isAwake) {
    dialogStateAry[index] = true;
    initParam(paramVo);
  }
  // Activate before moving, so that the creation hook records the designed position rather
  // than the one the dialog is about to take.
  if (!node()->activeSelf()) node()->setActive(true);
  node()->setAnchoredPosition(pos.value_or(originalPos));
  if (!isAnim) return;
  vm::Node* ctn = animCtn.get();
  if (!ctn) return;
  // Stops a pop-in left from an earlier show, so that two tweens do not scale the same node.
  vm::Tweens::kill(ctn);
  ctn->setLocalScale({0, 0});
  vm::Tweens::scale(ctn, vm::Vec2{1, 1}, popTime);
}

void BaseDialog::hide(bool isDestroy) {
  isShow = false;
  node()->setAnchoredPosition({hiddenPos, hiddenPos});
  // Cleared before disableParam, so a Dialog_close listener that asks isViewAllShow no longer
  // counts this dialog. Destruction comes last because the steps before it still use the dialog.
  dialogStateAry[index] = false;
  disableParam(paramVo);
  if (isDestroy) vm::Node::destroy(node());
}

bool BaseDialog::onBack() {
  vm::Node* close = node()->findDeep("btn_close");
  vm::Button* button = close ? close->getComponent<vm::Button>() : nullptr;
  // False tells the caller that the back key did nothing here.
  if (!button || !button->isActiveAndEnabled()) return false;
  button->press();
  return true;
}

void BaseDialog::setParam(std::shared_ptr<ParamVo> vo) { paramVo = std::move(vo); }

bool BaseDialog::isViewAllShow() {
  for (auto& [i, shown] : dialogStateAry)
    if (shown) return true;
  return false;
}

void BaseDialog::ResetForTests() {
  dialogIndex = 0;
  dialogStateAry.clear();
}

VM_REGISTER(BaseDialog) {
  t.field("isShow", &BaseDialog::isShow);
  t.field("isAwake", &BaseDialog::isAwake);
  t.field("index", &BaseDialog::index);
  t.field("originalPos", &BaseDialog::originalPos);
  // The cast picks one of the three show overloads; the bare name would be ambiguous.
  t.method("show", static_cast<void (BaseDialog::*)(bool)>(&BaseDialog::show));
  t.method("hide", &BaseDialog::hide);
}
