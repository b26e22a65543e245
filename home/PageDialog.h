#pragma once
#include <string>

#include "ui/AudioButton.h"
#include "ui/BaseDialog.h"
#include "velmora/Object.h"
#include "velmora/Text.h"

/// A page the game ships (privacy policy, user agreement) shown inside the game, for devices
/// with no browser to open it in.
class PageDialog : public BaseDialog {
 public:
  vm::Ref<vm::Text> txt_title;
  vm::Ref<vm::Text> txt_body;
  vm::Ref<AudioButton> btn_close;

  void start() override;
  /// Shows `title` and `body` with the pop-in.
  void showPage(const std::string& title, const std::string& body);
};
