#pragma once
#include <memory>
#include <string>

#include "ui/BaseDialog.h"
#include "velmora/Object.h"
#include "velmora/Text.h"

class AudioButton;

/// The ending: opens instead of a next level once the last one is passed. It tells what the
/// player solved, skipped and how many hints were bought, and leads back to the level grid,
/// where skipped levels wait to be played again.
class TongguanDialog : public BaseDialog {
 public:
  /// The summary.
  vm::Ref<vm::Text> txt_cont;
  /// Back to the level grid.
  vm::Ref<AudioButton> btn_grid;

  /// The dialog start, then the grid button is wired.
  void start() override;
  /// Writes the summary from the game state (at the start step and on every show).
  void initParam(std::shared_ptr<ParamVo> vo) override;
  /// Nothing: the ending posts no "Dialog_close".
  void disableParam(std::shared_ptr<ParamVo> vo) override;

  /// The summary text for these counts.
  static std::string summary(int total, int solved, int skipped, int hints);
};
