#pragma once
#include <string>

#include "levels/LevelScript.h"
#include "ui/GameButton.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

namespace vm {
class Collider2D;
class Node;
}  // namespace vm

/// Level 1021: beat the robot that bullies the child. The bin and the cat can be dragged
/// about; only the bucket of water, let go while it touches the robot, shorts it out.
class GK1021 : public LevelScript {
 public:
  /// The three things that can be dragged (the bin, the bucket, the cat); never read.
  vm::Ref<GameButton> btn_ljt;
  vm::Ref<GameButton> btn_st;
  vm::Ref<GameButton> btn_mao;
  /// The sparks of the short circuit, hidden until then.
  vm::Ref<vm::Image> img_dian;
  /// The robot; broken afterwards.
  vm::Ref<vm::Image> img_enemy;
  /// The child; laughing afterwards.
  vm::Ref<vm::Image> img_hai;

  /// A contact with the robot is under way.
  bool isPengzhuang = false;

  /// How long the sparks blink before the robot gives up.
  static constexpr float kSparkSeconds = 1.0f;
  /// One blink of the sparks.
  static constexpr float kBlinkSeconds = 0.5f;

  void initData() override;
  /// A release: in contact with the robot, the sparks blink and the robot breaks.
  void endDragYun(vm::Node* tran);
  /// The robot's trigger: "enter" starts a contact, "exit" ends it, "stay" is ignored.
  void pengzhuang(vm::Collider2D* collider, vm::Node* node, std::string phase);

 private:
  void shortOut();
};
