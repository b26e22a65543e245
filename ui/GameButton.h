#pragma once
#include "velmora/Button.h"

/// A button that plays "audio/click" as soon as it is touched; its click is silent.
class GameButton : public vm::Button {
 public:
  /// The standard press handling, then the sound.
  void onPointerDown(vm::PointerEventData& eventData) override;
};
