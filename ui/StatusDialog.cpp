/*
 * Counts frames while GameManager's isDebug flag is on and writes the total to a text about once a
 * second; it can also be moved and shown, and hands clicks to one stored callback.
 */
#include "ui/StatusDialog.h"

#include <string>
#include <utility>

#include "core/GameManager.h"
#include "velmora/Node.h"
#include "velmora/Text.h"
#include "velmora/Time.h"
#include "velmora/TypeRegistry.h"

void StatusDialog::awake() { originalPos = node()->anchoredPosition(); }

void StatusDialog::update() {
  if (!GameManager::Instance().isDebug) return;
  ++fps;
  fpsTime += vm::Time::deltaTime();
  // Sixty float frame times fall a hair short of 1; do not let that cost a frame.
  if (fpsTime < 1.0f - 1e-4f) return;
  if (txt_fps) txt_fps->text = "fps:" + std::to_string(fps);
  // Time past the second is dropped, not carried over: with 0.3 s frames the fourth reaches 1.2 s
  // and shows "fps:4".
  fps = 0;
  fpsTime = 0;
}

void StatusDialog::show(float x, float y) {
  node()->setAnchoredPosition({x, y});
  if (!node()->activeSelf()) node()->setActive(true);
}

void StatusDialog::setOnClickFunc(std::function<void()> fn) { action = std::move(fn); }

void StatusDialog::onClickFunc() {
  if (action) action();
}

VM_REGISTER(StatusDialog) {
  t.field("txt_fps", &StatusDialog::txt_fps);
  t.method("show", &StatusDialog::show);
  t.method("onClickFunc", &StatusDialog::onClickFunc);
}
