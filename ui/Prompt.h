#pragma once
#include <cstdint>
#include <string>

#include "velmora/Component.h"
#include "velmora/Object.h"

namespace vm {
class CanvasGroup;
class Text;
}  // namespace vm

/// One short notice: pops in, stays 1.5 s and shrinks away, in its own fixed stacking slot.
class Prompt : public vm::Component {
 public:
  vm::Ref<vm::Text> txt;
  /// True while the notice is on screen.
  bool isUse = false;
  /// The fixed stacking slot: drawn cengIndex × 50 units above the holder's origin.
  int32_t cengIndex = 0;
  /// The fade group on the notice's node (found on creation).
  vm::Ref<vm::CanvasGroup> canvasGroup;

  /// Starts invisible.
  void awake() override;
  /// Shows `str` in this notice's slot.
  void show(const std::string& str);

  /// Slot height, layout units.
  static constexpr float slotHeight = 50;
  /// Seconds the notice stays before it shrinks.
  static constexpr float stayTime = 1.5f;
  /// Seconds of the grow and of the shrink.
  static constexpr float popTime = 0.2f;
};
