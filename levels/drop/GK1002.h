#pragma once
#include <vector>

#include "levels/LevelScript.h"
#include "ui/AudioButton.h"
#include "velmora/Image.h"
#include "velmora/Math.h"
#include "velmora/Object.h"

/// Level 1002: clouds cover the sun; drag every cloud clear of it and the day turns sunny.
class GK1002 : public LevelScript {
 public:
  /// The draggable covers.
  std::vector<vm::Ref<AudioButton>> btnAry;
  /// The picture that turns sunny when the sun is clear.
  vm::Ref<vm::Image> img_succ;
  /// The covered picture (the sun); it never moves.
  vm::Ref<vm::Image> img_ty;

  void initData() override;
  /// Solved when no cover overlaps the covered picture.
  void endDragYun();

  /// Half-sizes of the covered picture and of a cover, as the overlap test takes them.
  static constexpr vm::Vec2 kTyHalf{65, 60};
  static constexpr vm::Vec2 kCoverHalf{136.4f, 75.6f};

 private:
  // Taken once in initData: the covers are what moves.
  vm::Vec2 tyPos;
};
