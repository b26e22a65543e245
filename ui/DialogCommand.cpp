/*
 * Lets a script open a dialog by its node name. The first of the script's words picks the dialog
 * among those under the engine's canvas, and the rest become a ParamVo that is passed to the
 * dialog's show. An empty result means success; anything else is a message saying what went wrong.
 * No dialog is shown unless every word parsed.
 */
#include "ui/DialogCommand.h"

#include <charconv>

#include "core/ParamVo.h"
#include "ui/BaseDialog.h"
#include "velmora/App.h"
#include "velmora/Engine.h"
#include "velmora/Node.h"

namespace {

constexpr const char* kUsage = "usage: dialog NAME [int=N] [long=N] [str=TEXT] [bool=true|false]";

// Accepts a number only if it uses up the whole string: "12" passes, while "12x", " 12", "+12" and
// a value too large for the type fail.
template <class I>
bool parseWhole(const std::string& s, I& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

std::vector<BaseDialog*> liveDialogs() {
  std::vector<BaseDialog*> found;
  vm::Engine& engine = vm::Engine::instance();
  // Before the engine is initialized the list stays empty, so find returns null and run lists the
  // dialogs as "none".
  if (engine.initialized()) engine.canvas()->getComponentsInChildren(found, true);
  return found;
}

}  // namespace

void DialogCommand::registerWithApp() { vm::App::addScriptCommand(name, &DialogCommand::run); }

std::shared_ptr<ParamVo> DialogCommand::parseParam(const std::string& dialogName,
                                                   const std::vector<std::string>& words,
                                                   std::string* error) {
  auto vo = std::make_shared<ParamVo>(dialogName);
  auto bad = [&](const std::string& why) {
    if (error) *error = why;
    return std::shared_ptr<ParamVo>();
  };
  for (const std::string& w : words) {
    size_t eq = w.find('=');
    if (eq == std::string::npos) return bad("\"" + w + "\" is not key=value; " + kUsage);
    // Splits at the first "=", so str=a=b gives the text "a=b"; a repeated key overwrites the
    // earlier value.
    std::string key = w.substr(0, eq);
    std::string value = w.substr(eq + 1);
    if (key == "int") {
      if (!parseWhole(value, vo->paramInt)) return bad("int=" + value + " is not a 32-bit integer");
    } else if (key == "long") {
      if (!parseWhole(value, vo->paramLong))
        return bad("long=" + value + " is not a 64-bit integer");
    } else if (key == "str") {
      vo->paramStr = value;
    } else if (key == "bool") {
      if (value != "true" && value != "false")
        return bad("bool=" + value + " is neither true nor false");
      vo->paramBool = value == "true";
    } else {
      return bad("unknown parameter \"" + key + "\"; " + kUsage);
    }
  }
  return vo;
}

BaseDialog* DialogCommand::find(const std::string& dialogName) {
  for (BaseDialog* d : liveDialogs())
    if (d->node()->name == dialogName) return d;
  return nullptr;
}

std::vector<std::string> DialogCommand::names() {
  std::vector<std::string> out;
  for (BaseDialog* d : liveDialogs()) out.push_back(d->node()->name);
  return out;
}

std::string DialogCommand::run(const std::vector<std::string>& args) {
  if (args.empty()) return kUsage;
  BaseDialog* dialog = find(args[0]);
  if (!dialog) {
    std::string known;
    // The separator goes in only before the second and later names.
    for (const std::string& n : names()) known += (known.empty() ? "" : ", ") + n;
    return "no dialog named \"" + args[0] + "\" (dialogs: " + (known.empty() ? "none" : known) +
           ")";
  }
  std::string error;
  std::shared_ptr<ParamVo> vo =
      parseParam(args[0], std::vector<std::string>(args.begin() + 1, args.end()), &error);
  if (!vo) return error;
  dialog->show(vo, true);
  return {};
}
