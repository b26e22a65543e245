#pragma once
#include <memory>

#include "ui/BaseDialog.h"
#include "velmora/Object.h"
#include "velmora/Text.h"

class AudioButton;

/// The pass dialog: opened 1.5 s after a level is solved; setCont records the pass and
/// saves, and the next button asks for the next level.
class GuoguanDialog : public BaseDialog {
 public:
  /// The fanfare of a solved level, played as the dialog opens (when sound effects are on).
  static constexpr const char* passSound = "audio/pass";
  /// Posts "next_game".
  vm::Ref<AudioButton> btn_next;
  /// The level's pass text (catalogue gcont).
  vm::Ref<vm::Text> txt_cont;

  /// The dialog start, then the next button is wired.
  void start() override;
  void initParam(std::shared_ptr<ParamVo> vo) override;
  /// Nothing: the pass dialog posts no "Dialog_close".
  void disableParam(std::shared_ptr<ParamVo> vo) override;

  /// Shows the pass text of curGk, records it as passed, moves curGk on to the next level not
  /// yet solved and saves.
  void setCont();
  /// The first level after `gk` not yet solved (a skipped one counts as not solved); past the
  /// last level when every later one is solved.
  int nextUnpassed(int gk) const;
};
