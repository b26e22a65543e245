#pragma once
#include "velmora/CanvasGroup.h"
#include "velmora/Component.h"
#include "velmora/Object.h"
#include "velmora/Text.h"

namespace vm {

class Node;

/// Drives the engine sample scene (prefab/sample/Sample): counts button clicks into a text,
/// changes a text after one second, pulses a picture, fades a group and slides a strip under
/// a clipping mask.
class SampleController : public Component {
 public:
  /// Shows the click count; written by onButtonClick.
  Ref<Text> message;
  /// Changed once, one second after the scene starts.
  Ref<Text> delayed;
  /// Scaled up and down gently.
  Ref<Node> pulse;
  /// Faded in and out.
  Ref<CanvasGroup> fadeGroup;
  /// Slid from side to side inside its RectMask parent.
  Ref<Node> strip;

  /// Bound to the sample button's click in the template.
  void onButtonClick();
  int clicks() const { return clicks_; }

  void start() override;
  void update() override;

  static constexpr float kDelaySeconds = 1.0f;

 private:
  int clicks_ = 0;
  float elapsed_ = 0;
  float pulseTime_ = 0;
};

}  // namespace vm
