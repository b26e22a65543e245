#pragma once
#include <memory>

#include "ui/BaseDialog.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// The settings dialog: switches the background music and the sound effects, saving each
/// change at once.
class SetDialog : public BaseDialog {
 public:
  /// Clip of the background music.
  static constexpr const char* kMusic = "audio/bg";

  /// Music "off" picture.
  vm::Ref<vm::Image> imgyy1;
  /// Music "on" picture.
  vm::Ref<vm::Image> imgyy2;
  /// Sound effects "off" picture.
  vm::Ref<vm::Image> imgyx1;
  /// Sound effects "on" picture.
  vm::Ref<vm::Image> imgyx2;

  /// Shows the current settings.
  void initParam(std::shared_ptr<ParamVo> vo) override;
  /// Hiding posts nothing.
  void disableParam(std::shared_ptr<ParamVo> vo) override;
  /// The music switch.
  void onYinyueToggle();
  /// The sound effects switch.
  void onYinxiaoToggle();
  /// Starts the music (restarting it after every play-through while it is on) or stops it.
  /// `component` is only carried to the next pass.
  static void loopAudio(vm::Component* component);

 private:
  /// Enables `on` when `isOn`, else `off`; the other one is disabled.
  static void showPair(const vm::Ref<vm::Image>& off, const vm::Ref<vm::Image>& on, bool isOn);
};
