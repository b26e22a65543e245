#include "script/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vm {
namespace {

// Options that set one setting each, named like the setting.
constexpr const char* kSettingOptions[] = {"time-server",   "report-server", "privacy-url",
                                           "agreement-url", "ad-unit-id",    "ad-app-id",
                                           "save-key"};

bool isSettingOption(const std::string& name) {
  return std::find(std::begin(kSettingOptions), std::end(kSettingOptions), name) !=
         std::end(kSettingOptions);
}

bool takesValue(const std::string& name) {
  return name == "script" || name == "screen" || name == "data-dir" || name == "levels" ||
         name == "screenshots" || name == "set" || isSettingOption(name);
}

bool parsePositive(const std::string& s, int& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && out > 0;
}

bool allDigits(const std::string& s) {
  return !s.empty() &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool isWebAddress(const std::string& s) {
  for (const char* scheme : {"http://", "https://"}) {
    std::string prefix = scheme;
    if (s.rfind(prefix, 0) == 0 && s.size() > prefix.size() && s[prefix.size()] != '/') return true;
  }
  return false;
}

}  // namespace

std::string CommandLine::checkSetting(const std::string& key, const std::string& value) {
  if (key == "time-server" || key == "report-server" || key == "privacy-url" ||
      key == "agreement-url") {
    if (!isWebAddress(value))
      return key + " must be an http:// or https:// address, got \"" + value + "\"";
  } else if (key == "ad-unit-id") {
    if (!allDigits(value)) return "ad-unit-id must be digits";
  } else if (key == "ad-app-id") {
    if (!allDigits(value) || value.size() != 9) return "ad-app-id must be 9 digits";
  } else if (key == "save-key") {
    bool printable = std::all_of(value.begin(), value.end(),
                                 [](unsigned char c) { return c >= 0x21 && c <= 0x7e; });
    if (value.size() != 16 || !printable) return "save-key must be 16 printable ASCII characters";
  } else if (key == "data-dir" || key == "resource-dir") {
    if (value.empty()) return key + " must not be empty";
  }
  return {};
}

std::string CommandLine::parse(const std::vector<std::string>& args) {
  bool headless = false, check = false, demoMode = false, help = false, version = false;
  bool levels = false, screenshots = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-h") {
      help = true;
      continue;
    }
    if (arg.rfind("--", 0) != 0 || arg.size() == 2) return "unexpected argument \"" + arg + "\"";
    std::string name = arg.substr(2), value;
    bool inlineValue = false;
    if (size_t eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
      inlineValue = true;
    }
    if (takesValue(name)) {
      if (!inlineValue) {
        if (i + 1 >= args.size()) return "--" + name + " needs a value";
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
    else if (name == "demo")
      demoMode = true;
    else if (name == "script") {
      if (value.empty()) return "--script needs a file";
      script = value;
    } else if (name == "screen") {
      size_t x = value.find('x');
      if (x == std::string::npos || !parsePositive(value.substr(0, x), screenWidth) ||
          !parsePositive(value.substr(x + 1), screenHeight) || screenWidth < 16 ||
          screenHeight < 16 || screenWidth > 8192 || screenHeight > 8192)
        return "--screen wants WIDTHxHEIGHT in pixels (16 to 8192), e.g. 750x1334; got \"" + value +
               "\"";
    } else if (name == "data-dir") {
      if (std::string e = checkSetting("data-dir", value); !e.empty()) return "--data-dir: " + e;
      settings.emplace_back("data-dir", value);
    } else if (name == "levels") {
      levels = true;
      size_t dash = value.find('-');
      std::string first = value.substr(0, dash),
                  last = dash == std::string::npos ? first : value.substr(dash + 1);
      if (!parsePositive(first, demo.firstLevel) || !parsePositive(last, demo.lastLevel) ||
          demo.firstLevel > demo.lastLevel)
        return "--levels wants A-B with 1 <= A <= B (or a single level), got \"" + value + "\"";
    } else if (name == "screenshots") {
      if (value.empty()) return "--screenshots needs a folder";
      screenshots = true;
      demo.screenshotDir = value;
    } else if (name == "set") {
      size_t eq = value.find('=');
      std::string key = value.substr(0, eq);
      bool keyOk = !key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) {
        return std::islower(c) || std::isdigit(c) || c == '-';
      });
      if (eq == std::string::npos || !keyOk)
        return "--set wants key=value with a kebab-case key, got \"" + value + "\"";
      std::string v = value.substr(eq + 1);
      if (std::string e = checkSetting(key, v); !e.empty()) return "--set: " + e;
      settings.emplace_back(key, v);
    } else if (isSettingOption(name)) {
      if (std::string e = checkSetting(name, value); !e.empty()) return "--" + name + ": " + e;
      settings.emplace_back(name, value);
    } else {
      return "unknown option --" + name;
    }
  }

  if (help) {
    mode = Mode::Help;
    return {};
  }
  if (version) {
    mode = Mode::Version;
    return {};
  }
  bool scripted = headless || !script.empty();
  if (int(scripted) + int(check) + int(demoMode) > 1)
    return "choose one of --headless --script FILE, --demo and --check-resources";
  if (headless && script.empty())
    return "--headless runs a script: add --script FILE (or use --demo)";
  if ((levels || screenshots) && !demoMode)
    return std::string(levels ? "--levels" : "--screenshots") + " goes with --demo";
  if (scripted)
    mode = Mode::Script;
  else if (check)
    mode = Mode::CheckResources;
  else if (demoMode)
    mode = Mode::Demo;
  else
    mode = Mode::Window;
  return {};
}

std::string CommandLine::usage() {
  return R"(usage:
  velmora [--data-dir DIR] [--screen WxH]                  play in a window
  velmora --headless --script FILE [--screen WxH]         run a script of input and checks
  velmora --check-resources                               validate every template, sprite and sound
  velmora --demo [--levels A-B] [--screenshots DIR]       play by itself, headless
  velmora --help | --version

options:
  --script FILE        the script to run headless (see docs/script.md); implies --headless
  --screen WxH         screen size in pixels (default 750x1334)
  --data-dir DIR       where the game keeps its save and log files (created when missing)
  --levels A-B         demo: the levels to play (a single level: --levels A)
  --screenshots DIR    demo: write screenshots into DIR
  --time-server URL    --report-server URL    --privacy-url URL    --agreement-url URL
  --ad-unit-id ID      --ad-app-id ID         --save-key KEY
                       override the build's settings (also VELMORA_<KEY> in the environment;
                       other local users can read command lines, so pass a real save key
                       through VELMORA_SAVE_KEY)
  --set KEY=VALUE      override any setting, e.g. --set resource-dir=/path/to/resources

exit status: 0 done, 1 failed (script, check or demo), 2 bad arguments, 3 no display for the window
)";
}

}  // namespace vm
