#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace vm {

/// The `velmora` executable: its command line and the points where a game plugs in. The
/// engine runs on its own (it then shows its sample scene); a game registers its scene
/// builder, dump providers, demo, demo options and resource checks before App::main runs
/// (static initialisers are fine: the registrations live in function-local storage). Its
/// settings and their options come from Settings::define.
class App {
 public:
  /// The demo options given on the command line, by name without "--" ("screenshots" is the
  /// engine's own: the folder for screenshots).
  using DemoOptions = std::map<std::string, std::string>;
  /// An option that goes with `--demo` (`--name VALUE`); the command line refuses it elsewhere.
  struct DemoOption {
    /// The option's name without "--".
    std::string name;
    /// The value's name in the help ("DIR").
    std::string valueName;
    /// One line for --help, shown after "demo: ".
    std::string help;
    /// "" when a value suits the option, else the problem.
    std::function<std::string(const std::string& value)> check;
  };

  /// Builds the game's scene after Engine::init (under Engine::root() / canvas()); false
  /// (with the reason logged) when it cannot.
  using SceneBuilder = std::function<bool()>;
  /// A part of the script runner's `dump` JSON, stored under the provider's name.
  using DumpProvider = std::function<nlohmann::json()>;
  /// Plays `--demo` on the started engine and built scene; returns the exit code.
  using Demo = std::function<int(const DemoOptions&)>;
  /// Runs for `--demo` before the engine starts and the scene is built (e.g. to point the
  /// data folder at a fresh one with a prepared save); false stops the demo.
  using DemoSetup = std::function<bool(const DemoOptions&)>;
  /// Runs once the settings are applied and before the engine starts, in every mode but help,
  /// version and --check-resources: kGoOn to go on, or the exit code to stop with (an option
  /// that does its work without a game, or refuses the settings).
  using StartStep = std::function<int()>;
  /// What a start step returns to let the run go on.
  static constexpr int kGoOn = -1;
  /// An extra `--check-resources` check; returns one message per problem.
  using ResourceCheck = std::function<std::vector<std::string>()>;
  /// A script command of the game's own (docs/script.md): receives the words after the
  /// command's name and returns "" when it ran, else the reason it failed. It runs between
  /// frames on the main thread; what it changes shows from the next frame on.
  using ScriptCommand = std::function<std::string(const std::vector<std::string>& args)>;

  /// The game's save files by name with their bytes, for a player to keep a copy (the
  /// browser's page offers it: its saves are out of reach otherwise).
  using SaveExport = std::function<std::map<std::string, std::string>()>;
  /// Checks and stores save files given by name; "" when stored, else the message for the
  /// player (nothing was written then).
  using SaveImport = std::function<std::string(const std::map<std::string, std::string>& files)>;

  /// Replaces the scene builder (without one, the engine sample scene is built).
  static void setSceneBuilder(SceneBuilder builder);
  /// Adds or replaces a dump provider. The names "frame", "time", "screen", "ui" and "world"
  /// belong to the runner's own part of the dump and are refused.
  static void addDumpProvider(const std::string& name, DumpProvider provider);
  /// Removes the provider `name`; an unknown name does nothing.
  static void removeDumpProvider(const std::string& name);
  /// Replaces the demo (without one, the demo plays the engine sample scene) and its set-up
  /// step (without one, the demo starts on the given settings).
  static void setDemo(Demo demo, DemoSetup setup = {});
  /// Adds or replaces an option of `--demo`. Options stay registered: they are the program's
  /// vocabulary, so clearRegistrations() keeps them.
  static void addDemoOption(DemoOption option);
  /// The registered demo options, the engine's "screenshots" first.
  static const std::vector<DemoOption>& demoOptions();
  /// A way of running the program that the game adds to `--help`: the arguments after
  /// "velmora" and what it does.
  struct UsageLine {
    /// The arguments after "velmora".
    std::string args;
    /// What running it that way does.
    std::string help;
  };
  /// Adds an argument of the game's own to the first usage line (playing in a window), e.g.
  /// "[--level N]". Kept by clearRegistrations(), like the demo options.
  static void addPlayArgument(const std::string& argument);
  /// The play arguments, in the order added.
  static const std::vector<std::string>& playArguments();
  /// Adds a usage line after the engine's own (before help and version). Kept like the above.
  static void addUsageLine(UsageLine line);
  /// The added usage lines in order; one added again with the same `args` replaced the first.
  static const std::vector<UsageLine>& usageLines();
  /// Adds a start step (they run in the order added).
  static void addStartStep(StartStep step);
  /// Adds a check that `--check-resources` runs after the template, sprite and sound checks.
  static void addResourceCheck(const std::string& name, ResourceCheck check);
  /// Adds or replaces a script command. The runner's own commands cannot be replaced: such a
  /// name is refused (and logged).
  static void addScriptCommand(const std::string& name, ScriptCommand command);
  /// The registered command of that name, or null.
  static const ScriptCommand* scriptCommand(const std::string& name);
  /// Sets the save export and import (without them, export gives nothing and import refuses).
  static void setSaveTransfer(SaveExport exporter, SaveImport importer);
  /// The registered export's files, or none.
  static std::map<std::string, std::string> exportSave();
  /// The registered import's answer ("" stored), or a refusal when none is registered.
  static std::string importSave(const std::map<std::string, std::string>& files);
  /// Forgets every registration but the demo options (tests).
  static void clearRegistrations();

  /// Builds the registered scene, or the engine sample when none is registered.
  static bool buildScene();
  /// Builds the engine sample scene (prefab/sample/Sample under the canvas).
  static bool buildSampleScene();
  /// Every dump provider's JSON by name; a provider that throws gives null (and a log entry).
  static nlohmann::json providerDumps();
  /// The registered extra resource checks, by name.
  static const std::vector<std::pair<std::string, ResourceCheck>>& resourceChecks();

  /// The whole command line (see `velmora --help`). Returns the process exit code: 0 done,
  /// 1 failed (a script, a check, the demo), 2 bad arguments, 3 no display for the window.
  static int main(int argc, const char* const* argv);

  /// The page (browser build) learns the exit code of a run that ends, such as the demo's.
  static void setFinishedListener(std::function<void(int code)> listener);

  static constexpr int kExitOk = 0;         ///< the run did what was asked
  static constexpr int kExitFailed = 1;     ///< a script, a check, the demo or the start failed
  static constexpr int kExitUsage = 2;      ///< the command line was refused
  static constexpr int kExitNoDisplay = 3;  ///< the window could not open

 private:
  static int run(int argc, const char* const* argv);
};

}  // namespace vm
