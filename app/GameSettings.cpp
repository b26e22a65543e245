// The game's settings and its demo's options: the servers, the privacy pages, the ad ids, the
// save key, the simulated ad SDK's knobs and the level range of `velmora --demo`. The engine
// knows none of them; they are defined here, before main runs.
#include <algorithm>
#include <string>

#include "GameBuildSettings.h"
#include "autoplay/Demo.h"
#include "velmora/App.h"
#include "velmora/Settings.h"

namespace {

bool isWebAddress(const std::string& s) {
  for (const std::string prefix : {"http://", "https://"})
    if (s.rfind(prefix, 0) == 0 && s.size() > prefix.size() && s[prefix.size()] != '/') return true;
  return false;
}

bool allDigits(const std::string& s) {
  // The empty string needs its own test, because all_of is true for an empty range. The lambda
  // takes unsigned char since std::isdigit is undefined for negative values.
  return !s.empty() &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Builds a checker for the setting called `key`: an empty result accepts the value, any other text
// is the reason for refusing it. The closure holds its own copy of `key`, as the callers pass a
// temporary string that is gone once the define statement ends.
auto webAddress(const std::string& key) {
  return [key](const std::string& v) {
    return isWebAddress(v) ? std::string()
                           : key + " must be an http:// or https:// address, got \"" + v + "\"";
  };
}

// The policy pages: empty opens the copy the game ships.
auto pageAddress(const std::string& key) {
  return [key](const std::string& v) {
    return v.empty() || isWebAddress(v) ? std::string()
                                        : key +
                                              " must be an http:// or https:// address (or empty: "
                                              "the shipped page), got \"" +
                                              v + "\"";
  };
}

// The length is counted in bytes and must be exactly 16. The range 0x21 to 0x7e leaves out the
// space, control characters and every byte of a non-ASCII character. Unlike the address messages,
// this one does not repeat the value, so a mistyped key is not echoed.
std::string checkSaveKey(const std::string& v) {
  bool printable =
      std::all_of(v.begin(), v.end(), [](unsigned char c) { return c >= 0x21 && c <= 0x7e; });
  return v.size() == 16 && printable ? std::string()
                                     : "save-key must be 16 printable ASCII characters";
}

// Each entry gives, in this order, the name, the default, the checker, the label of the value and
// the help text; {} stands where there is no checker. Other code looks the values up by these
// names as plain strings, so a renamed setting must be renamed there too, as with "time-server" in
// MainView and "level" in LevelShortcut.
void defineSettings() {
  using vm::Settings;
  namespace build = velmora::build;
  Settings::define({"time-server", build::kTimeServer, webAddress("time-server"), "URL",
                    "the time server's base address"});
  Settings::define({"report-server", build::kReportServer, webAddress("report-server"), "URL",
                    "the error-report server's base address"});
  Settings::define({"privacy-url", build::kPrivacyUrl, pageAddress("privacy-url"), "URL",
                    "the privacy policy page (empty: the copy the game ships)"});
  Settings::define({"agreement-url", build::kAgreementUrl, pageAddress("agreement-url"), "URL",
                    "the privacy agreement page (empty: the copy the game ships)"});
  Settings::define({"ad-unit-id", build::kAdUnitId,
                    [](const std::string& v) {
                      return allDigits(v) ? std::string() : "ad-unit-id must be digits";
                    },
                    "ID", "the reward video's ad unit"});
  Settings::define({"ad-app-id", build::kAdAppId,
                    [](const std::string& v) {
                      return allDigits(v) && v.size() == 9 ? std::string()
                                                           : "ad-app-id must be 9 digits";
                    },
                    "ID", "the advertising SDK's application id"});
  Settings::define({"save-key", build::kSaveKey, checkSaveKey, "KEY",
                    "the save cipher's key (better through VELMORA_SAVE_KEY)"});
  Settings::define(
      {"level", "",
       [](const std::string& v) {
         // Checks the form only, since the catalogue is not loaded yet. Six digits at most keep
         // the number within an int. "0" passes here, but LevelShortcut's lookup turns it into "no
         // such level" once the catalogue has been read.
         bool digits =
             !v.empty() && v.size() <= 6 &&
             std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isdigit(c); });
         return digits ? std::string() : "level must be a level number or id";
       },
       "N", "open level N at once (a number from 1 or its id from 1001); the save is not changed",
       false});
  // ProgressReset::startStep acts only when the value is exactly "1"; with the empty default the
  // start goes on as usual.
  Settings::define({"reset-progress",
                    "",
                    {},
                    "",
                    "move the saved progress aside (after asking) and exit",
                    false});
  Settings::define({"yes", "", {}, "", "with --reset-progress: do not ask (for scripts)", false});
  // The simulated ad SDK and the editor switch: no options of their own (--set KEY=VALUE).
  Settings::define({"ad-video-seconds", "5", {}, "", ""});
  Settings::define({"ad-load-fail-code", "0", {}, "", ""});
  Settings::define({"ad-reward-fail", "0", {}, "", ""});
  Settings::define({"ad-load-delay-ms", "300", {}, "", ""});
  Settings::define({"editor", "0", {}, "", ""});
}

void defineDemoOptions() {
  vm::App::addDemoOption({"levels", "A-B", "the levels to play (a single level: --levels A)",
                          [](const std::string& v) {
                            // The two numbers are needed for the call and then dropped: this
                            // checker passes on only parseLevels' verdict on the text.
                            int first = 0, last = 0;
                            return autoplay::DemoOptions::parseLevels(v, first, last);
                          }});
  vm::App::addDemoOption({"report", "DIR",
                          "write DIR/index.html: each level's pictures, result and frames",
                          [](const std::string& v) {
                            // Only an empty name is refused; whether the folder exists is not
                            // checked here.
                            return v.empty() ? std::string("needs a folder") : std::string();
                          }});
}

// Adds help text only. The options it mentions are defined in defineSettings, so a change to one
// of them has to be made in both places.
void defineUsage() {
  vm::App::addPlayArgument("[--level N]");
  vm::App::addUsageLine(
      {"--reset-progress [--yes]", "move the saved progress aside (asks first) and exit"});
}

// The variable exists so that its initializer runs the three functions while the program's globals
// are being set up. The order of that set-up between source files is not fixed, so nothing called
// from here may count on another file's dynamically initialized globals being ready.
const bool defined = [] {
  defineSettings();
  defineDemoOptions();
  defineUsage();
  return true;
}();

}  // namespace
