#pragma once
#include <memory>

#include "leftovers/bb/BbCompleteVo.h"
#include "velmora/Component.h"
#include "velmora/Image.h"
#include "velmora/Object.h"
#include "velmora/Text.h"

class GameManager;

/// A list entry for a relation to complete: resting (white, dark text) until it is completed,
/// when it turns green and fades away.
class BbComplete : public vm::Component {
 public:
  /// Background of a resting entry and of a completed one.
  static constexpr const char* kRestSprite = "img/res/battle/sel1";
  static constexpr const char* kDoneSprite = "img/res/battle/sel2";
  /// Seconds before the completed entry starts to fade, and the fade's length.
  static constexpr float kFadeDelay = 0.5f;
  static constexpr float kFadeTime = 0.5f;

  /// The background.
  vm::Ref<vm::Image> img;
  vm::Ref<vm::Text> txt;
  /// The entry's relation.
  std::shared_ptr<BbCompleteVo> itemVo;
  /// The game state, taken on creation.
  GameManager* gameManager = nullptr;

  void awake() override;
  /// Resting look, then the relation.
  void updateCell(std::shared_ptr<BbCompleteVo> vo);
  /// The resting look: white background "sel1", dark grey text; a pending fade is dropped.
  void reset();
  /// The completed look: background "sel2", green text; after 0.5 s both fade out over 0.5 s.
  void playAnim();

 private:
  int fadeRoutine_ = 0;
};
