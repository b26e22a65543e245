/*
 * Runs the login screen: on start it places the background and, if consent is not recorded, opens
 * the privacy dialog with a callback for either answer. The start button announces the game view
 * on the event bus and removes this screen.
 */
#include "home/LoginView.h"

#include <memory>

#include "core/AppEvent.h"
#include "core/EventBus.h"
#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "core/ParamVo.h"
#include "home/BottomAnchor.h"
#include "home/PageDialog.h"
#include "home/PolicyPage.h"
#include "home/YinSDialog.h"
#include "velmora/Device.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(LoginView) {
  t.base("BaseScene");
  t.field("bg", &LoginView::bg);
  t.field("alertDialog", &LoginView::alertDialog);
  t.field("pageDialog", &LoginView::pageDialog);
  t.method("onOpenGame", &LoginView::onOpenGame);
  t.method("onOpenXieyi", &LoginView::onOpenXieyi);
}

void LoginView::start() {
  if (bg) BottomAnchor::restOnBottomEdge(*bg);
  // Handed over before the dialog can show, because its agreement link reads this reference when
  // clicked.
  if (alertDialog) alertDialog->pageDialog = pageDialog;
  if (gameManager->privacyAgree == 0 && alertDialog) {
    // Neither callback captures the screen, so they hold no pointer to it.
    auto vo = std::make_shared<ParamVo>(
        [] { EventBus::Instance().post(BaseEvent(AppEvent::ReqPermission)); },
        [] { vm::Device::quit(); });
    alertDialog->show(vo, true);
  }
  BaseScene::start();
}

void LoginView::onOpenGame() {
  EventBus::Instance().post(BaseEvent(GameEvent::open_gameview));
  hide(true);
}

void LoginView::onOpenXieyi() { PolicyPage::open(PolicyPage::privacyKey, pageDialog.get()); }
