#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ui/BaseDialog.h"
#include "velmora/Object.h"
#include "velmora/Sprite.h"

namespace vm {
class Button;
class Text;
}  // namespace vm

/// A ready-made OK/Cancel dialog (or one level-style button). Keeps the base disableParam, so
/// hiding it posts "Dialog_close".
class AlertDialog : public BaseDialog {
 public:
  vm::Ref<vm::Text> txt_info;
  vm::Ref<vm::Text> txt_title;
  vm::Ref<vm::Text> txt_gk;
  /// Each button has a child text node "Text".
  vm::Ref<vm::Button> btn_ok;
  vm::Ref<vm::Button> btn_cancel;
  vm::Ref<vm::Button> btn_gk;
  /// The panel whose size setWH changes.
  vm::Ref<vm::Node> ctn;
  /// Runs on OK and on the level-style button.
  std::function<void()> action;
  /// Runs on Cancel.
  std::function<void()> action2;

  /// initParam with the parameters, then connects the buttons (each runs its callback, then
  /// hides the dialog).
  void start() override;
  /// Takes the callbacks, the body text (when given) and which buttons show.
  void initParam(std::shared_ptr<ParamVo> vo) override;
  /// Sets the title, the OK and Cancel texts and the Cancel button's picture.
  void setTitle(const std::string& title, const std::string& oktxt, const std::string& canceltxt,
                const vm::Sprite& cancelSpr);
  /// Sets the size of ctn in layout units.
  void setWH(int w, int h);
  void setGKText(const std::string& str);

  /// OK pressed: action, then hide.
  void onOk();
  /// Cancel pressed: action2, then hide.
  void onCancel();
  /// Level-style button pressed: action, then hide.
  void onGk();
};
