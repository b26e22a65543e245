#pragma once
#include "levels/LevelScript.h"
#include "ui/GameButton.h"
#include "velmora/Object.h"

/// Level 1020: one spot to press; its image turns opaque white when the level is solved.
class GK1020 : public LevelScript {
 public:
  /// The spot to tap (a GameButton with an image that keeps the template's colour until then).
  vm::Ref<GameButton> btn_quan;

  void initData() override;
};
