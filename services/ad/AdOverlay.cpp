#include "services/ad/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "services/ad/AdOverlayListener.h"
#include "velmora/Engine.h"
#include "velmora/Input.h"
#include "velmora/Log.h"
#include "velmora/Template.h"
#include "velmora/Time.h"
#include "velmora/TypeRegistry.h"

namespace {

std::string countdownText(int seconds) { return std::to_string(seconds) + " 秒后可领取奖励"; }

// Moves the child `name` of `video` to `pos` (layout units) when it exists.
void place(vm::Node* video, const char* name, vm::Vec2 pos) {
  if (vm::Node* n = video->find(name)) n->setAnchoredPosition(pos);
}

}  // namespace

AdOverlay* AdOverlay::open(std::shared_ptr<AdOverlayListener> ad, int seconds) {
  auto& engine = vm::Engine::instance();
  if (!engine.initialized() || !engine.canvas()) return nullptr;
  vm::Node* root = vm::Templates::instantiate(templatePath, engine.canvas());
  if (!root) return nullptr;
  auto* overlay = root->getComponent<AdOverlay>();
  if (!overlay) {
    vm::Log::error(std::string(templatePath) + " has no AdOverlay");
    vm::Node::destroy(root);
    return nullptr;
  }
  root->setAsLastSibling();
  overlay->ad_ = std::move(ad);
  overlay->seconds_ = seconds;
  overlay->setCountdown(seconds);
  if (overlay->btn_ad_close) overlay->btn_ad_close->setActive(false);
  if (overlay->progress) overlay->progress->fillAmount = 0;
  return overlay;
}

void AdOverlay::setCountdown(int seconds) {
  if (txt_time) txt_time->text = countdownText(std::max(seconds, 0));
}

// For a video of zero seconds update() leaves the bar alone, so this call is what fills it.
void AdOverlay::showClose(bool rewarded) {
  if (txt_time) txt_time->text = rewarded ? "奖励已到账" : "奖励未能发放";
  if (progress) progress->fillAmount = 1;
  if (btn_ad_close) btn_ad_close->setActive(true);
}

bool AdOverlay::isOpen() {
  auto& engine = vm::Engine::instance();
  if (!engine.initialized() || !engine.canvas()) return false;
  for (auto& child : engine.canvas()->children())
    if (!child->destroyQueued() && child->getComponent<AdOverlay>()) return true;
  return false;
}

void AdOverlay::dismiss() { vm::Node::destroy(node()); }

void AdOverlay::onClose() {
  // The first press locks out further ones, so the ad hears of one close even if the button is
  // pressed again before the removal arrives.
  if (closing_ || !ad_) return;
  closing_ = true;
  ad_->overlayCloseClicked();
}

void AdOverlay::update() {
  // Whatever opened later (a notice, a dialog) must not sit on top of the video.
  if (node()->parent() && node()->siblingIndex() != node()->parent()->childCount() - 1)
    node()->setAsLastSibling();
  // The video plays on the frame clock, unscaled: a paused game does not pause the ad.
  // The back key (Escape on the desktop) closes the video once it has ended, as its close
  // button does; before that it does nothing, as on a phone.
  if (vm::Input::getKeyDown(vm::Key::Escape) && btn_ad_close && btn_ad_close->activeSelf())
    onClose();
  played_ += vm::Time::unscaledDeltaTime();
  animate(played_);
  if (progress && seconds_ > 0)
    progress->fillAmount = std::min(played_ / static_cast<float>(seconds_), 1.0f);
  if (!ad_) return;
  while (secondsReported_ < seconds_ && played_ >= static_cast<float>(secondsReported_ + 1)) {
    ++secondsReported_;
    ad_->overlaySecondPlayed();
  }
}

void AdOverlay::animate(float t) {
  vm::Node* v = video.get();
  if (!v) return;
  // Clouds drift across and wrap; the coin bounces and turns; the sun spins slowly.
  float width = v->size().x;
  float span = width + 260;
  // The extra 260 lets a cloud leave the picture before it wraps. A width of 1080 gives a span of
  // 1340, so x runs from -670 up to 670 and Cloud1 starts at -570.
  place(v, "Cloud1", {std::fmod(t * 60 + 100, span) - span / 2, 330});
  place(v, "Cloud2", {std::fmod(t * 35 + 520, span) - span / 2, 210});
  // The absolute sine makes the coin bounce between -40 and 120.
  place(v, "Coin", {0, -40 + std::fabs(std::sin(t * 3.0f)) * 160});
  // A cosine as horizontal scale narrows the coin to nothing and mirrors it, which looks like
  // turning.
  if (vm::Node* coin = v->find("Coin")) coin->setLocalScale({std::cos(t * 4.0f), 1});
  if (vm::Node* sun = v->find("Sun")) sun->setLocalRotation(-t * 20);
  if (vm::Node* shine = v->find("Shine")) {
    float pulse = 1 + 0.12f * std::sin(t * 5.0f);
    shine->setLocalScale({pulse, pulse});
  }
}

VM_REGISTER(AdOverlay) {
  t.field("txt_time", &AdOverlay::txt_time);
  t.field("btn_ad_close", &AdOverlay::btn_ad_close);
  t.field("video", &AdOverlay::video);
  t.field("progress", &AdOverlay::progress);
  t.method("onClose", &AdOverlay::onClose);
}
