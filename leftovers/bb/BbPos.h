#pragma once
#include <memory>
#include <string>

#include "leftovers/bb/BbPosVo.h"
#include "velmora/Component.h"
#include "velmora/Image.h"
#include "velmora/Object.h"
#include "velmora/Sprite.h"
#include "velmora/Text.h"

/// A portrait node of a relationship-chart board: the portrait in its frame, a name plate, a
/// cover and a question mark, and a slow spin that marks the node being chosen.
class BbPos : public vm::Component {
 public:
  /// Seconds of one turn of the spin.
  static constexpr float kSpinTime = 5;
  /// The portrait's scale while it spins.
  static constexpr float kSpinScale = 1.1f;

  vm::Ref<vm::Image> img_head;
  /// The portrait's frame.
  vm::Ref<vm::Image> img_headbg;
  /// The name; its parent node is the name plate.
  vm::Ref<vm::Text> txt_name;
  /// The cover.
  vm::Ref<vm::Image> zhe;
  /// The question mark.
  vm::Ref<vm::Image> wenhao;
  /// The node's record.
  std::shared_ptr<BbPosVo> bbPosVo;
  bool isSelected = false;
  bool isClick = true;
  /// The spin is running.
  bool isPlaying = false;
  bool isZhe = false;
  bool isWH = false;

  /// Starts with the cover and the question mark hidden.
  void awake() override;
  /// Shows the cover exactly when `val`.
  void setZhe(bool val);
  /// Shows the question mark exactly when `val`.
  void showWH(bool val);
  /// An empty node: no name plate, no frame, not clickable.
  void initData();
  /// Shows `spr` with `name` on the name plate, in its frame.
  void updateHead(const vm::Sprite& spr, const std::string& name);
  /// Starts the endless spin of the portrait (slightly enlarged); nothing while it runs.
  void playxuline();
  /// Stops the spin and puts the portrait back to scale 1 and no rotation.
  void stopxuline();

 private:
  vm::Node* namePlate() const;
};
