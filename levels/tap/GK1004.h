#pragma once
#include <vector>

#include "levels/LevelScript.h"
#include "ui/AudioButton.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1004, a row of choices with the right one first in the list: wrong choices flash
/// their mark; the right one shows its mark and the solution picture.
class GK1004 : public LevelScript {
 public:
  /// All choices, the right one first; each has a child "Image" with a fade group.
  std::vector<vm::Ref<AudioButton>> btnAry;
  /// The picture shown when the level is solved.
  vm::Ref<vm::Image> img_jian;

  void initData() override;

 private:
  void onChoice(int index);
};
