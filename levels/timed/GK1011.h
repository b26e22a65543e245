#pragma once
#include <random>
#include <vector>

#include "levels/LevelScript.h"
#include "levels/timed/Niu.h"
#include "velmora/Node.h"
#include "velmora/Object.h"
#include "velmora/Text.h"

/// Level 1011: cows fall from the sky and float up from the ground, two more every second;
/// catch five falling ones. A rising cow caught puts one back on the count.
class GK1011 : public LevelScript {
 public:
  /// The model cow (a copy of kCowTemplate with an AudioButton and a Niu); every cow in play
  /// is a copy of it with its layout.
  vm::Ref<vm::Node> niuObj;
  /// The counter line; its child "Image" shows when the level is solved.
  vm::Ref<vm::Text> txt_num;
  /// Where the cow copies go.
  vm::Ref<vm::Node> ctn;

  /// The pool of cow copies, in creation order; it only grows.
  std::vector<vm::Ref<Niu>> niuAry;
  /// Seconds since the last spawn.
  float ntime = 0;
  /// Falling cows still to catch.
  int num = 5;
  /// Cows keep coming.
  bool isPlay = true;

  void initData() override;
  void update() override;

  /// The cow template niuObj is a copy of.
  static constexpr const char* kCowTemplate = "prefab/scene/gk/timed/Niu";
  /// Where falling cows start (anchored y) and rising cows end, and the other way round.
  /// The pictures of a falling and of a rising cow (the player must tell them apart).
  static constexpr const char* kFallingPicture = "niu";
  static constexpr const char* kRisingPicture = "niu_up";
  static constexpr float kTop = 505;
  static constexpr float kBottom = -573;
  static constexpr float kFlightSeconds = 5;

 private:
  void spawn();
  Niu* takeFromPool();
  void onCatch(Niu* niu);

  std::mt19937 rng_{std::random_device{}()};
};
