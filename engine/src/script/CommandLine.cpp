/*
 * Turns the program's arguments into a run mode, a script path, a screen size, demo options and an
 * ordered list of settings, and builds the help text. parse walks the arguments once, asking the
 * small lookups at the top which names exist and which take a value, and settles the mode only
 * after the loop, so the order of the mode options does not matter. Setting and demo options are
 * not spelled out here: parse and usage both read them from Settings and App. Fields are filled
 * while arguments are read, so they are meaningful only when parse returned an empty string.
 */
#include "script/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "velmora/Settings.h"

namespace vm {
namespace {

// Settings with help text have an option each, named like the setting.
bool isSettingOption(const std::string& name) {
  // The lookup gives null for a name that is no setting, so that is tested before the help text. A
  // setting without help has no option of its own and can be given only through --set.
  const Settings::Definition* d = Settings::definition(name);
  return d && !d->help.empty();
}

// The result points at an element of the list App::demoOptions() gives, so it is good only while
// that list lives unchanged; null means no demo option has the name.
const App::DemoOption* demoOption(const std::string& name) {
  for (const App::DemoOption& o : App::demoOptions())
    if (o.name == name) return &o;
  return nullptr;
}

// A setting option without a value name is a switch: given, it sets the setting to "1".
bool isSettingSwitch(const std::string& name) {
  return isSettingOption(name) && Settings::definition(name)->valueName.empty();
}

// Decides whether parse consumes the following argument, so it must agree with the branches there:
// an option that wants a value but is missing here would leave its value to be refused as an
// unexpected argument. An unknown name gives false, which is why --bogus=1 is answered with "takes
// no value" and --bogus with "unknown option".
bool takesValue(const std::string& name) {
  return name == "script" || name == "screen" || name == "data-dir" || name == "set" ||
         (isSettingOption(name) && !isSettingSwitch(name)) || demoOption(name);
}

// The whole string must be a decimal number above zero: "750" passes, while "750px", "+750", "0"
// and "" fail. The output may already be overwritten on failure, as with "0".
bool parsePositive(const std::string& s, int& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && out > 0;
}

}  // namespace

std::string CommandLine::checkSetting(const std::string& key, const std::string& value) {
  return Settings::check(key, value);
}

std::string CommandLine::parse(const std::vector<std::string>& args) {
  bool headless = false, check = false, listTypes = false, demoMode = false, help = false,
       version = false;
  std::string demoOnly;  // the first demo option given

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-h") {
      help = true;
      continue;
    }
    // rfind with position 0 is a starts-with test. A bare "--" has no name and is refused too.
    if (arg.rfind("--", 0) != 0 || arg.size() == 2) return "unexpected argument \"" + arg + "\"";
    std::string name = arg.substr(2), value;
    bool inlineValue = false;
    // Only the first '=' splits, so --set=resource-dir=/r gives the name "set" and the value
    // "resource-dir=/r". The value is copied before resize cuts it off the name. The flag tells
    // --script= (an empty value) from --script, which takes the next argument.
    if (size_t eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
      inlineValue = true;
    }
    if (takesValue(name)) {
      if (!inlineValue) {
        if (i + 1 >= args.size()) return "--" + name + " needs a value";
        // The next argument is taken whatever it looks like: --script --demo names a file called
        // "--demo".
        value = args[++i];
      }
    } else if (inlineValue) {
      return "--" + name + " takes no value";
    }

    if (name == "help")
      help = true;
    else if (name == "version")
      version = true;
    else if (name == "headless")
      headless = true;
    else if (name == "check-resources")
      check = true;
    else if (name == "list-types")
      listTypes = true;
    else if (name == "demo")
      demoMode = true;
    else if (name == "script") {
      if (value.empty()) return "--script needs a file";
      script = value;
    } else if (name == "screen") {
      // For 750x1334 the 'x' is at 3, giving "750" and "1334". A second 'x' stays in the height
      // part, where parsePositive refuses it.
      size_t x = value.find('x');
      if (x == std::string::npos || !parsePositive(value.substr(0, x), screenWidth) ||
          !parsePositive(value.substr(x + 1), screenHeight) || screenWidth < 16 ||
          screenHeight < 16 || screenWidth > 8192 || screenHeight > 8192)
        return "--screen wants WIDTHxHEIGHT in pixels (16 to 8192), e.g. 750x1334; got \"" + value +
               "\"";
    } else if (name == "data-dir") {
      if (std::string e = checkSetting("data-dir", value); !e.empty()) return "--data-dir: " + e;
      settings.emplace_back("data-dir", value);
    } else if (const App::DemoOption* option = demoOption(name)) {
      if (option->check)
        if (std::string e = option->check(value); !e.empty()) return "--" + name + " " + e;
      // Only the first name is kept, for the message after the loop when --demo is missing. A
      // repeated demo option overwrites its value.
      if (demoOnly.empty()) demoOnly = name;
      demo[name] = value;
    } else if (name == "set") {
      size_t eq = value.find('=');
      std::string key = value.substr(0, eq);
      // The parameter is unsigned char because islower and isdigit are undefined for negative
      // values, which a plain char can hold for non-ASCII bytes.
      bool keyOk = !key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) {
        return std::islower(c) || std::isdigit(c) || c == '-';
      });
      if (eq == std::string::npos || !keyOk)
        return "--set wants key=value with a kebab-case key, got \"" + value + "\"";
      std::string v = value.substr(eq + 1);
      if (!Settings::definition(key)) {
        std::string known;
        for (const Settings::Definition& d : Settings::definitions())
          known += (known.empty() ? "" : ", ") + d.key;
        return "--set: unknown setting \"" + key + "\"; the settings are " + known;
      }
      if (std::string e = checkSetting(key, v); !e.empty()) return "--set: " + e;
      // Repeated settings are all kept in the order given, because the list is meant to be applied
      // in order.
      settings.emplace_back(key, v);
    } else if (isSettingSwitch(name)) {
      // Switches are tested before the other setting options, since a switch is one of those as
      // well and would otherwise be handled there with an empty value.
      settings.emplace_back(name, "1");
    } else if (isSettingOption(name)) {
      if (std::string e = checkSetting(name, value); !e.empty()) return "--" + name + ": " + e;
      settings.emplace_back(name, value);
    } else {
      return "unknown option --" + name;
    }
  }

  // Help wins over version, and both win over the conflict checks below, but a bad argument
  // anywhere has already returned its problem from the loop.
  if (help) {
    mode = Mode::Help;
    return {};
  }
  if (version) {
    mode = Mode::Version;
    return {};
  }
  // --headless and --script count as one choice, so giving both sums to 1, while --script with
  // --demo sums to 2 and is refused.
  bool scripted = headless || !script.empty();
  if (int(scripted) + int(check) + int(listTypes) + int(demoMode) > 1)
    return "choose one of --headless --script FILE, --demo, --check-resources and --list-types";
  if (headless && script.empty())
    return "--headless runs a script: add --script FILE (or use --demo)";
  if (!demoOnly.empty() && !demoMode) return "--" + demoOnly + " goes with --demo";
  if (scripted)
    mode = Mode::Script;
  else if (check)
    mode = Mode::CheckResources;
  else if (listTypes)
    mode = Mode::ListTypes;
  else if (demoMode)
    mode = Mode::Demo;
  else
    mode = Mode::Window;
  return {};
}

namespace {

// "  --name VALUE" padded to the help column.
std::string optionLine(const std::string& name, const std::string& valueName,
                       const std::string& help) {
  std::string head = "  --" + name + (valueName.empty() ? "" : " " + valueName);
  head.resize(std::max<size_t>(head.size() + 1, 23), ' ');
  return head + help + "\n";
}

// "  velmora ARGS", padded so that the descriptions line up (or on a line of their own when
// the arguments are long).
std::string usageLine(const std::string& args, const std::string& help) {
  std::string head = "  velmora " + args;
  if (help.empty()) return head + "\n";
  constexpr size_t kColumn = 58;
  // At least one space must separate arguments and description: a head of 57 characters still fits
  // on the line, one of 58 moves the description to the next.
  if (head.size() + 1 > kColumn) return head + "\n" + std::string(kColumn, ' ') + help + "\n";
  head.resize(kColumn, ' ');
  return head + help + "\n";
}

}  // namespace

std::string CommandLine::usage() {
  std::string demoArgs;
  for (const App::DemoOption& o : App::demoOptions())
    demoArgs += " [--" + o.name + " " + o.valueName + "]";
  std::string playArgs = "[--data-dir DIR] [--screen WxH]";
  for (const std::string& a : App::playArguments()) playArgs += " " + a;
  std::string text =
      "usage:\n" + usageLine(playArgs, "play in a window") +
      usageLine("--headless --script FILE [--screen WxH]", "run a script of input and checks") +
      usageLine("--check-resources", "validate every template, sprite and sound") +
      usageLine("--list-types", "the component types a template may name") +
      usageLine("--demo" + demoArgs, "");
  for (const App::UsageLine& l : App::usageLines()) text += usageLine(l.args, l.help);
  text += usageLine("--help | --version", "") + R"(
options:
  --script FILE        the script to run headless (see docs/script.md); implies --headless
  --screen WxH         screen size in pixels (default 750x1334)
  --data-dir DIR       where the game keeps its save and log files (created when missing)
)";
  for (const App::DemoOption& o : App::demoOptions())
    text += optionLine(o.name, o.valueName, "demo: " + o.help);
  // The same help-text rule as in isSettingOption, so the options listed are the ones parse
  // accepts by name.
  for (const Settings::Definition& d : Settings::definitions())
    if (!d.help.empty()) text += optionLine(d.key, d.valueName, d.help);
  text += R"(                       settings also come from VELMORA_<KEY> in the environment
                       (other local users can read command lines: pass secrets that way)
  --set KEY=VALUE      override any setting, e.g. --set resource-dir=/path/to/resources

exit status: 0 done, 1 failed (script, check or demo), 2 bad arguments, 3 no display for the window

keys in the window (the mouse is the finger):
  arrow keys           tilt the phone (held)
  F                    turn the phone upside down, and back
  L                    lay the phone flat, and stand it up again
  S                    shake the phone
  R                    hold the phone upright again
  Escape               the phone's back button: close a dialog, leave a level
  0-9, Enter, Backspace  type into a keypad: a digit key, OK, clear
  F11                  fullscreen, and back
)";
  return text;
}

}  // namespace vm
