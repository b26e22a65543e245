#pragma once
#include <string>

#include "levels/input/ShakeLevel.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

namespace vm {
class Collider2D;
class Node;
}  // namespace vm

/// Level 1065: stop the thief without touching him. The vase teeters on the shelf above his
/// head; a shake lets it fall (its body starts not simulated), and the hit knocks him dizzy.
class GK1065 : public ShakeLevel {
 public:
  /// The lamp that comes on when the thief is down.
  vm::Ref<vm::Image> img_deng;
  /// The thief; his trigger calls pengzhang.
  vm::Ref<vm::Image> img_role;
  /// The vase, with a 2D body that is not simulated until the shake.
  vm::Ref<vm::Image> img_ping;
  /// The shown mark.
  vm::Ref<vm::Image> img_cuo;

  void initData() override;
  /// The thief's trigger: any entry knocks him down and solves the level.
  void pengzhang(vm::Collider2D* collision, vm::Node* transform, std::string type);

 protected:
  void onShake() override;
};
