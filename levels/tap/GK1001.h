#pragma once
#include <vector>

#include "levels/LevelScript.h"
#include "ui/AudioButton.h"
#include "velmora/Object.h"

/// Level 1001, "which is the biggest?": the wrong choices flash their cross, the right one
/// (a separate button) shows its tick.
class GK1001 : public LevelScript {
 public:
  /// The wrong choices; each has a child "Image" with a fade group.
  std::vector<vm::Ref<AudioButton>> btnAry;
  /// The right choice; it has a child "Image".
  vm::Ref<AudioButton> btn_succ;

  void initData() override;
};
