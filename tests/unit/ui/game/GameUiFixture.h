#pragma once
#include <string>
#include <vector>

#include "core/BaseEventVo.h"
#include "unit/ui/UiTestSupport.h"

namespace vmtest {

/// A headless 750 x 1334 engine with the game's interface state reset: no sound device,
/// a temporary data directory, fresh game state, event bus, screen registry and notice pool.
/// Dialog_close posts are recorded in `closed`.
class GameUiFixture : public UiFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  /// Runs the frames of `seconds` of game time (1/60 s each).
  void wait(float seconds) { frames(static_cast<int>(seconds * 60 + 0.5f)); }
  /// Points the resources at a temporary folder; `write` then adds templates to it.
  void useOwnResources();
  void write(const std::string& loadPath, const std::string& json);

  /// The valstr of every Dialog_close posted since SetUp.
  std::vector<std::string> closed;
  std::string dataDir_;
  std::string resourceDir_;
};

}  // namespace vmtest
