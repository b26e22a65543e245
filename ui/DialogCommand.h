#pragma once
#include <memory>
#include <string>
#include <vector>

class BaseDialog;
class ParamVo;

/// The script command that opens a dialog by its node name, so that scripts can play and
/// check dialogs no screen opens:
///
///   dialog NAME [int=N] [long=N] [str=TEXT] [bool=true|false]
///
/// The words after the name fill the dialog's parameters (paramInt, paramLong, paramStr,
/// paramBool; the name goes to ParamVo.name) and the dialog is shown with its pop-in.
class DialogCommand {
 public:
  /// The command's name in scripts.
  static constexpr const char* name = "dialog";

  /// Registers the command with the script runner.
  static void registerWithApp();
  /// Runs the command on its words (the dialog's name first); "" or the reason it failed.
  static std::string run(const std::vector<std::string>& args);
  /// Parameters for the dialog `dialogName` from key=value words; null, with the reason in
  /// `error`, when a word is not one of them.
  static std::shared_ptr<ParamVo> parseParam(const std::string& dialogName,
                                             const std::vector<std::string>& words,
                                             std::string* error);
  /// The live dialog whose node is called `dialogName` (shown or not, active or not; the
  /// first in tree order), or null.
  static BaseDialog* find(const std::string& dialogName);
  /// The node names of every live dialog, in tree order.
  static std::vector<std::string> names();
};
