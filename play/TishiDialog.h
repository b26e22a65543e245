#pragma once
#include <memory>
#include <string>

#include "ui/BaseDialog.h"
#include "velmora/Object.h"
#include "velmora/Text.h"

/// The hint dialog: shows the hint text of the level current when it opens. Its template's
/// close control hides it.
class TishiDialog : public BaseDialog {
 public:
  /// The hint text (catalogue cont).
  vm::Ref<vm::Text> txt_cont;
  /// A line added under the hint (the key that stands for the phone's move); "" for none.
  std::string keyHint;

  /// Reads the hint of curGk (at the start step and on every show).
  void initParam(std::shared_ptr<ParamVo> vo) override;
  /// Nothing: the hint dialog posts no "Dialog_close".
  void disableParam(std::shared_ptr<ParamVo> vo) override;
};
