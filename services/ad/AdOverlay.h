#pragma once
#include <memory>

#include "velmora/Component.h"
#include "velmora/Image.h"
#include "velmora/Node.h"
#include "velmora/Object.h"
#include "velmora/Text.h"

class AdOverlayListener;

/// The full-screen reward video: a dim cover over the game, a little animated picture, a
/// countdown and, once the provider says the video has ended, the close button. Lives on the
/// main thread; it reports each played second and the close press to its ad, whose provider
/// thread decides what happens.
class AdOverlay : public vm::Component {
 public:
  /// Template of the overlay.
  static constexpr const char* templatePath = "prefab/ad/RewardVideo";

  /// The countdown text.
  vm::Ref<vm::Text> txt_time;
  /// The close button's node, shown when the video has ended.
  vm::Ref<vm::Node> btn_ad_close;
  /// The video picture whose parts move.
  vm::Ref<vm::Node> video;
  /// The playback bar, filled as the video plays.
  vm::Ref<vm::Image> progress;

  /// Opens an overlay for `ad` (it hears the seconds played and the close press) on top of the
  /// interface. Null when there is no interface (the engine is not running) or the template is
  /// missing.
  static AdOverlay* open(std::shared_ptr<AdOverlayListener> ad, int seconds);

  /// True while an overlay covers the interface (until the frame its removal takes effect).
  static bool isOpen();

  /// Shows the seconds left.
  void setCountdown(int seconds);
  /// The video has ended: shows the close button and the reward's outcome.
  void showClose(bool rewarded);
  /// Removes the overlay.
  void dismiss();
  /// The close button's handler; the back key does the same once the button shows.
  void onClose();

  void update() override;

 private:
  void animate(float t);

  std::shared_ptr<AdOverlayListener> ad_;
  int seconds_ = 0;
  int secondsReported_ = 0;
  float played_ = 0;
  bool closing_ = false;
};
