#pragma once
#include <functional>
#include <vector>

#include "ui/TimerDelay.h"
#include "velmora/Component.h"
#include "velmora/Log.h"
#include "velmora/Node.h"
#include "velmora/Object.h"
#include "velmora/Sprite.h"

/// Frame-sequence playback shared by UIEffect (on an Image) and Effect (on a SpriteRenderer):
/// steps through `sprs` on the child node "res", one sprite every `sp` engine frames, with
/// one-shot, counted or endless passes, an optional fade at the end of each pass and an
/// optional pause between passes. `Target` is the picture component the frames go to; it must
/// have `sprite` and `color` members.
template <class Target>
class FrameEffect : public vm::Component {
 public:
  /// The frames, in order.
  std::vector<vm::Sprite> sprs;
  /// The picture that shows the frames (the child node "res", found on creation).
  vm::Ref<Target> res;
  /// Frames counted since the last step.
  int spIndex = 0;
  /// Engine frames per sprite.
  int sp = 2;
  /// Stepping is on.
  bool isPlay = false;
  /// Play more than one pass.
  bool isLoop = false;
  /// Deactivate the effect's own node when playback ends.
  bool isHide = false;
  /// Run at the end of every pass.
  std::function<void()> func;
  /// The next frame to show.
  int index = 0;
  /// Seconds of the fade-out at the end of a pass; 0 = no fade.
  float tranDelay = 0;
  /// Passes left; -1 = endless.
  int loopCount = 0;
  /// Seconds of pause after each pass that goes on; 0 = none.
  float loopdelay = 0;

  void awake() override {
    vm::Node* child = node()->find("res");
    if (!child) {
      vm::Log::error("frame effect " + node()->path() + " has no child \"res\"");
      return;
    }
    res = child->getComponent<Target>();
    if (!res) vm::Log::error("frame effect " + node()->path() + ": \"res\" has no picture");
    child->setActive(false);
  }

  /// Starts playback from the first frame. `loopCount` N > 0 plays N passes, -1 forever, 0 one
  /// (as does `isLoop` false); `loopdelay` pauses after each pass that goes on. Does not
  /// activate the effect's own node.
  FrameEffect* play(bool isLoop_, bool isHide_, int loopCount_, float loopdelay_) {
    if (sprs.empty() || !res) {
      vm::Log::error("frame effect " + node()->path() + " cannot play: no frames or no \"res\"");
      return this;
    }
    res->color.a = 1;
    isPlay = true;
    index = 0;
    res->sprite = sprs[0];
    res->node()->setActive(true);
    isLoop = isLoop_;
    isHide = isHide_;
    loopCount = loopCount_;
    loopdelay = loopdelay_;
    return this;
  }

  /// Shows frame `frame` as a still picture (stepping off).
  void play(int frame) {
    isPlay = false;
    if (!res || frame < 0 || frame >= static_cast<int>(sprs.size())) {
      vm::Log::error("frame effect " + node()->path() + ": no frame " + std::to_string(frame));
      return;
    }
    res->node()->setActive(true);
    res->sprite = sprs[static_cast<size_t>(frame)];
  }

  /// Ends playback at once and deactivates the effect's own node.
  void stop() {
    isPlay = false;
    node()->setActive(false);
  }

  /// Sets the action run at the end of every pass.
  void OnComplete(std::function<void()> action) { func = std::move(action); }
  void setTran(float delay) { tranDelay = delay; }
  void setSp(int value) { sp = value; }
  void setSprites(std::vector<vm::Sprite> list) { sprs = std::move(list); }

  void update() override {
    if (!isPlay || !res || sprs.empty()) return;
    if (++spIndex < sp) return;
    spIndex = 0;
    if (index < 0 || index >= static_cast<int>(sprs.size())) index = 0;
    res->sprite = sprs[static_cast<size_t>(index)];
    if (index == static_cast<int>(sprs.size()) - 1) endPass();
    index = (index + 1) % static_cast<int>(sprs.size());
  }

 protected:
  /// Fades the alpha of `res`'s colour to 0 over `seconds`, then calls `done`.
  virtual void fadeOut(float seconds, std::function<void()> done) = 0;

 private:
  void endPass() {
    if (!isLoop) {
      isPlay = false;
    } else if (loopCount != -1) {
      --loopCount;
      if (loopCount <= 0) isPlay = false;
    }
    bool stopped = !isPlay;
    // The flag is read when the pass's action runs, which may be after a fade.
    vm::Ref<vm::Component> self(this);
    auto finish = [self, this, stopped] {
      if (!self) return;
      if (func) {
        auto action = func;  // the action may replace itself
        action();
      }
      if (stopped && isHide) node()->setActive(false);
    };
    if (tranDelay == 0) {
      finish();
    } else {
      fadeOut(tranDelay, finish);
    }
    if (!stopped && loopdelay != 0) {
      isPlay = false;
      TimerDelay::DelayToInvoke(
          this, [this] { isPlay = true; }, loopdelay);
    }
  }
};
