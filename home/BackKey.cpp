#include "home/BackKey.h"

#include <vector>

#include "home/GameView.h"
#include "services/ad/AdOverlay.h"
#include "ui/BaseDialog.h"
#include "velmora/Engine.h"
#include "velmora/Input.h"
#include "velmora/TypeRegistry.h"

namespace {

// Drawn last is on top: the last shown dialog in tree order.
BaseDialog* topmostDialog() {
  std::vector<BaseDialog*> dialogs;
  vm::Engine::instance().canvas()->getComponentsInChildren(dialogs);
  for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
    if ((*it)->isShow) return *it;
  return nullptr;
}

}  // namespace

void BackKey::update() {
  if (vm::Input::getKeyDown(vm::Key::Escape)) goBack();
}

bool BackKey::goBack() {
  // A playing video covers everything and answers the key itself.
  if (AdOverlay::isOpen()) return false;
  // A shown dialog takes the key even when it has nothing to close: the screen under it is
  // not what the player looks at.
  if (BaseDialog* dialog = topmostDialog()) return dialog->onBack();
  GameView* home = gameView.get();
  if (home && home->isLevelShown()) {
    home->onClickHome();
    return true;
  }
  return false;
}

VM_REGISTER(BackKey) { t.field("gameView", &BackKey::gameView); }
