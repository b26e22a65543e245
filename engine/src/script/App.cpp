/*
 * Runs the program from its arguments to its exit code, and keeps what a game registers to take
 * part in that: scene, demo, start steps, checks, commands, dumps and save transfer. The
 * registrations sit in function-local statics, so they have to be made before App::main for a run
 * to see them from its start. main calls run, which settles arguments, settings, start steps and
 * the data folder in that order, and then hands over to checkResources or runEngine. runEngine
 * starts the engine, builds the scene and plays a script, a demo or the window loop. Calls into
 * registered code mostly go through guarded, with a failing result set beforehand.
 */
#include "velmora/App.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "Backend.h"
#include "render/Fonts.h"
#include "render/RasterMemory.h"
#include "script/CommandLine.h"
#include "script/TypeList.h"
#include "velmora/BuildSettings.h"
#include "velmora/DataFolderLock.h"
#include "velmora/Device.h"
#include "velmora/Engine.h"
#include "velmora/Log.h"
#include "velmora/ResourceCheck.h"
#include "velmora/ScriptRunner.h"
#include "velmora/Settings.h"
#include "velmora/Template.h"

namespace fs = std::filesystem;

namespace vm {
namespace {

constexpr const char* kSampleTemplate = "prefab/sample/Sample";
constexpr const char* kReservedDumpNames[] = {"frame", "time", "screen", "ui", "world"};
constexpr const char* kRunnerCommands[] = {"frames",  "wait",       "tap",     "press",  "move",
                                           "release", "drag",       "touches", "accel",  "shake",
                                           "key",     "screenshot", "dump",    "expect", "quit"};

// An empty function means "not registered": buildScene and the demo then fall back to the sample,
// and the save transfer reports that there is nothing to call. The lists are vectors of pairs, so
// they are walked in the order of registration.
struct Registry {
  App::SceneBuilder builder;
  std::vector<std::pair<std::string, App::DumpProvider>> providers;
  App::Demo demo;
  App::DemoSetup demoSetup;
  std::vector<App::StartStep> startSteps;
  std::vector<std::pair<std::string, App::ResourceCheck>> checks;
  std::vector<std::pair<std::string, App::ScriptCommand>> commands;
  App::SaveExport saveExport;
  App::SaveImport saveImport;
};

// Built on the first call, so a registration made by a static initialiser in another source file
// finds it ready.
Registry& registry() {
  static Registry r;
  return r;
}

// Not a registration: clearRegistrations keeps it.
std::function<void(int)>& finishedListener() {
  static std::function<void(int)> listener;
  return listener;
}

// An installed game keeps its resources at <prefix>/share/velmora/resources beside
// <prefix>/bin/velmora; a binary in a build tree has none there and uses the source tree's.
std::string installedResourceDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  fs::path dir = exe.parent_path().parent_path() / "share" / "velmora" / "resources";
  // Looks for the config folder inside and not just for the resource folder itself. With the error
  // code overload a missing path gives an empty answer and no exception.
  return fs::is_directory(dir / "config", ec) ? dir.string() : std::string();
}

// The window icon: the installed copy beside an installed binary, else the source tree's.
std::string windowIconFile() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path installed =
        exe.parent_path().parent_path() / "share/icons/hicolor/64x64/apps/velmora.png";
    if (fs::is_regular_file(installed, ec)) return installed.string();
  }
  return fs::is_regular_file(velmora::build::kIconFile, ec) ? velmora::build::kIconFile
                                                            : std::string();
}

// Starts with the one option sampleDemo understands. A check returns the complaint about a value,
// or an empty string to accept it.
std::vector<App::DemoOption>& demoOptionList() {
  static std::vector<App::DemoOption> options = {
      {"screenshots", "DIR", "write screenshots into DIR",
       [](const std::string& v) {
         return v.empty() ? std::string("needs a folder") : std::string();
       }},
  };
  return options;
}

// Returns the code it was given, so that a caller can report and leave in one statement.
int fail(const std::string& message, int code) {
  std::cerr << "velmora: " << message << "\n";
  return code;
}

// The engine's own demo: the sample scene clicked, waited on and photographed.
int sampleDemo(const App::DemoOptions& options) {
  // Without the screenshots option the same taps and waits still run; only the screenshot lines
  // are left out of the script.
  auto dir = options.find("screenshots");
  std::string screenshotDir = dir == options.end() ? std::string() : dir->second;
  bool shots = !screenshotDir.empty();
  std::string script;
  auto shot = [&](const char* file) {
    if (shots) script += std::string("screenshot ") + file + "\n";
  };
  script += "wait 0.5\n";
  shot("sample-1-start.png");
  script += "tap @SampleButton\nwait 0.3\n";
  shot("sample-2-clicked.png");
  script += "wait 1\n";
  shot("sample-3-one-second.png");
  script += "tap @SampleButton\ntap @SampleButton\nwait 0.7\n";
  shot("sample-4-end.png");
  ScriptRunner runner;
  ScriptResult r = runner.run(script, shots ? screenshotDir : ".", "sample demo");
  if (!r.ok) return fail(r.message, App::kExitFailed);
  if (shots) std::cout << "velmora: demo screenshots are in " << screenshotDir << "\n";
  return App::kExitOk;
}

int checkResources() {
  ResourceReport report = ResourceCheck::run();
  for (const std::string& p : report.problems) std::cout << p << "\n";
  std::cout << "velmora: checked " << report.templates << " templates, " << report.sprites
            << " sprites and " << report.sounds << " sounds under "
            << Settings::instance().get("resource-dir") << ": ";
  if (report.ok()) {
    std::cout << "no problems\n";
    return App::kExitOk;
  }
  std::cout << report.problems.size()
            << (report.problems.size() == 1 ? " problem\n" : " problems\n");
  return App::kExitFailed;
}

int runEngine(const CommandLine& cl) {
  EngineConfig config;
  config.screenWidth = cl.screenWidth;
  config.screenHeight = cl.screenHeight;
  // Every mode but Window runs without a display, the demo included.
  config.headless = cl.mode != CommandLine::Mode::Window;
  if (!config.headless) config.iconFile = windowIconFile();
  config.lazyRendering = Settings::instance().get("render") != "every";
  // Headless runs (scripts, demo, CI) must not probe the machine's sound hardware.
  if (config.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
  Engine& engine = Engine::instance();
  engine.init(config);
  // Shuts the engine down on each return below, early failures included. Locals declared after it,
  // such as the script runner, are destroyed first, while the engine is still up.
  struct Shutdown {
    ~Shutdown() { Engine::instance().shutdown(); }
  } shutdown;

  // A window was asked for, but the engine may have come up headless or without a backend. Going
  // on would run a game nobody can see, so this ends with an exit code of its own.
  if (cl.mode == CommandLine::Mode::Window &&
      (engine.headless() || !engine.backend() || engine.backend()->isHeadless()))
    return fail(
        "no display is available for a window (is DISPLAY or WAYLAND_DISPLAY set?); "
        "try velmora --demo or velmora --headless --script FILE",
        App::kExitNoDisplay);
  if (std::string problem = Fonts::instance().textProblem(); !problem.empty())
    return fail("cannot show the game's texts: " + problem, App::kExitFailed);
  if (!App::buildScene())
    return fail("the scene could not be built (see the log above)", App::kExitFailed);

  switch (cl.mode) {
    case CommandLine::Mode::Script: {
      ScriptRunner runner;
      ScriptResult r = runner.runFile(cl.script);
      if (!r.ok) return fail(r.message, App::kExitFailed);
      return App::kExitOk;
    }
    case CommandLine::Mode::Demo: {
      int code = App::kExitFailed;
      // The demo is copied out of the registry, so registrations changed while it runs do not
      // destroy the function being called.
      App::Demo demo = registry().demo ? registry().demo : App::Demo(sampleDemo);
      if (!guarded("demo", [&] { code = demo(cl.demo); }))
        return fail("the demo failed (see the log above)", App::kExitFailed);
      return code;
    }
    // Window mode: run has already dealt with the modes that print something or check resources.
    default: {
      // 0 leaves the window open until something else quits. With 3, the hook asks to quit at the
      // end of the first frame where framesDrawn has reached 3. It holds its own copy of the
      // limit.
      long long frames = Settings::instance().getInt("window-frames", 0);
      if (frames > 0)
        engine.addPhaseHook(FramePhase::EndOfFrame, [&engine, frames] {
          if (engine.framesDrawn() >= frames) engine.quit();
        });
      engine.run();
      return App::kExitOk;
    }
  }
}

}  // namespace

void App::setSceneBuilder(SceneBuilder builder) { registry().builder = std::move(builder); }

// A second provider under the same name takes over the first one's place in the list, so the order
// of the dump stays the same.
void App::addDumpProvider(const std::string& name, DumpProvider provider) {
  for (const char* reserved : kReservedDumpNames) {
    bool taken = name == reserved;
    // Stops a debug build at the mistake. With NDEBUG the assert is gone, and the name is logged
    // and ignored instead.
    assert(!taken && "dump provider name is reserved for the runner's own part of the dump");
    if (taken) {
      Log::error("dump provider name \"" + name + "\" is reserved");
      return;
    }
  }
  for (auto& [n, p] : registry().providers)
    if (n == name) {
      p = std::move(provider);
      return;
    }
  registry().providers.emplace_back(name, std::move(provider));
}

// An unknown name is no error; nothing is removed.
void App::removeDumpProvider(const std::string& name) {
  std::erase_if(registry().providers, [&](const auto& entry) { return entry.first == name; });
}

// Steps are neither named nor replaced: adding one twice runs it twice.
void App::addStartStep(StartStep step) { registry().startSteps.push_back(std::move(step)); }

// The two halves run far apart: the setup in run, before the data folder is checked and locked,
// and the demo in runEngine, once the scene stands.
void App::setDemo(Demo demo, DemoSetup setup) {
  registry().demo = std::move(demo);
  registry().demoSetup = std::move(setup);
}

// An option of the same name is replaced, which also lets a game redefine the built-in
// "screenshots".
void App::addDemoOption(DemoOption option) {
  for (DemoOption& o : demoOptionList())
    if (o.name == option.name) {
      o = std::move(option);
      return;
    }
  demoOptionList().push_back(std::move(option));
}

const std::vector<App::DemoOption>& App::demoOptions() { return demoOptionList(); }

namespace {
std::vector<std::string>& playArgumentList() {
  static std::vector<std::string> list;
  return list;
}
std::vector<App::UsageLine>& usageLineList() {
  static std::vector<App::UsageLine> list;
  return list;
}
}  // namespace

// Repeats are dropped, so the list keeps the order in which the arguments were first added.
void App::addPlayArgument(const std::string& argument) {
  auto& list = playArgumentList();
  if (std::find(list.begin(), list.end(), argument) == list.end()) list.push_back(argument);
}

const std::vector<std::string>& App::playArguments() { return playArgumentList(); }

// The `args` text is the key: a line with the same one replaces the earlier line where it stood.
void App::addUsageLine(UsageLine line) {
  for (UsageLine& l : usageLineList())
    if (l.args == line.args) {
      l = std::move(line);
      return;
    }
  usageLineList().push_back(std::move(line));
}

const std::vector<App::UsageLine>& App::usageLines() { return usageLineList(); }

// Unlike dump providers and script commands, checks of the same name are all kept.
void App::addResourceCheck(const std::string& name, ResourceCheck check) {
  registry().checks.emplace_back(name, std::move(check));
}

// Names of the runner's own commands are refused, by an assert in debug builds and by a log line
// otherwise. A name registered before gets the new command.
void App::addScriptCommand(const std::string& name, ScriptCommand command) {
  for (const char* own : kRunnerCommands) {
    bool taken = name == own;
    assert(!taken && "script command name belongs to the runner");
    if (taken) {
      Log::error("script command name \"" + name + "\" belongs to the runner");
      return;
    }
  }
  for (auto& [n, c] : registry().commands)
    if (n == name) {
      c = std::move(command);
      return;
    }
  registry().commands.emplace_back(name, std::move(command));
}

// The pointer leads into the registry's vector: adding a command may move the elements and
// clearRegistrations destroys them, so don't keep it across either.
const App::ScriptCommand* App::scriptCommand(const std::string& name) {
  for (auto& [n, c] : registry().commands)
    if (n == name) return &c;
  return nullptr;
}

// Resets what Registry holds and nothing else. Demo options, play arguments and usage lines have
// statics of their own and stay.
void App::clearRegistrations() { registry() = Registry{}; }

void App::setSaveTransfer(SaveExport exporter, SaveImport importer) {
  registry().saveExport = std::move(exporter);
  registry().saveImport = std::move(importer);
}

// The map stays empty when no exporter is set, and also when the exporter fails before it returns.
std::map<std::string, std::string> App::exportSave() {
  std::map<std::string, std::string> files;
  if (registry().saveExport) guarded("save export", [&] { files = registry().saveExport(); });
  return files;
}

std::string App::importSave(const std::map<std::string, std::string>& files) {
  if (!registry().saveImport) return "no save import in this program";
  // Set to the failure text first; only an importer that returns replaces it.
  std::string answer = "the save import failed (see the log)";
  guarded("save import", [&] { answer = registry().saveImport(files); });
  return answer;
}

bool App::buildScene() {
  if (!registry().builder) return buildSampleScene();
  // Stays false unless the builder returns true, so a builder that fails partway counts as not
  // built.
  bool built = false;
  guarded("scene builder", [&] { built = registry().builder(); });
  return built;
}

bool App::buildSampleScene() {
  Engine& engine = Engine::instance();
  // The scene is instantiated under the engine's canvas, so the engine has to be initialised
  // first. Without asserts the wrong order gives false.
  assert(engine.initialized() && "buildSampleScene before Engine::init");
  if (!engine.initialized()) return false;
  return Templates::instantiate(kSampleTemplate, engine.canvas()) != nullptr;
}

nlohmann::json App::providerDumps() {
  nlohmann::json out = nlohmann::json::object();
  for (auto& [name, provider] : registry().providers) {
    // A provider that fails leaves this as JSON null, and its name still appears in the dump.
    nlohmann::json value;
    guarded("dump provider " + name, [&value, &fn = provider] { value = fn(); });
    out[name] = value;
  }
  return out;
}

const std::vector<std::pair<std::string, App::ResourceCheck>>& App::resourceChecks() {
  return registry().checks;
}

void App::setFinishedListener(std::function<void(int code)> listener) {
  finishedListener() = std::move(listener);
}

// The listener hears of every way run can return, usage errors and --help included. By then
// runEngine has shut the engine down, so the listener must not count on it.
int App::main(int argc, const char* const* argv) {
  int code = run(argc, argv);
  if (finishedListener()) finishedListener()(code);
  return code;
}

int App::run(int argc, const char* const* argv) {
  RasterMemory::returnLargeBlocks();  // before the first large block is freed
  // Skips the program name, but only if there is one: argc 3 gives two arguments, argc 0 an empty
  // list.
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  CommandLine cl;
  // Comes before parsing, so a bad environment setting ends even a --help run with the usage code.
  if (auto problems = Settings::instance().environmentProblems(); !problems.empty()) {
    for (const std::string& p : problems) std::cerr << "velmora: " << p << "\n";
    return kExitUsage;
  }
  if (std::string e = cl.parse(args); !e.empty()) {
    std::cerr << "velmora: " << e << "\nTry velmora --help.\n";
    return kExitUsage;
  }
  // This and the next two modes only print, so they return before settings, start steps or the
  // data folder are touched.
  if (cl.mode == CommandLine::Mode::Help) {
    std::cout << CommandLine::usage();
    return kExitOk;
  }
  if (cl.mode == CommandLine::Mode::Version) {
    std::cout << "velmora " << velmora::build::kVersion << "\n";
    return kExitOk;
  }
  if (cl.mode == CommandLine::Mode::ListTypes) {
    std::cout << typeListMarkdown();
    return kExitOk;
  }
  if (!std::getenv("VELMORA_RESOURCE_DIR"))
    if (std::string installed = installedResourceDir(); !installed.empty())
      Settings::instance().set("resource-dir", installed);
  // Applied after the installed folder has been set, so a resource-dir given on the command line
  // wins over it.
  for (auto& [key, value] : cl.settings) Settings::instance().set(key, value);
  // Checked here so that a mistyped path ends the run before any start step or the engine has
  // begun. A folder is refused too.
  if (cl.mode == CommandLine::Mode::Script) {
    std::error_code ec;
    if (!fs::is_regular_file(cl.script, ec)) {
      std::cerr << "velmora: cannot read the script " << cl.script << "\n";
      return kExitUsage;
    }
  }
  if (cl.mode != CommandLine::Mode::CheckResources) {
    for (const StartStep& step : registry().startSteps) {
      // A step ends the run by returning anything other than kGoOn, and that value becomes the
      // exit code; later steps are then not run.
      int code = kGoOn;
      if (!guarded("start step", [&] { code = step(); })) return kExitFailed;
      if (code != kGoOn) return code;
    }
  }
  if (cl.mode == CommandLine::Mode::Demo && registry().demoSetup) {
    bool ready = false;
    if (!guarded("demo setup", [&] { ready = registry().demoSetup(cl.demo); }) || !ready)
      return fail("the demo could not be prepared (see the log above)", kExitFailed);
  }
  // Saves, logs and caches all live there: better no start than progress written elsewhere.
  if (std::string problem = Device::dataDirProblem(); !problem.empty())
    return fail(problem, kExitFailed);
  // Two games on one folder would each save over the other's progress.
  static std::unique_ptr<DataFolderLock> lock;
  // A resource check takes no lock, so it can run while a game holds the folder.
  if (cl.mode != CommandLine::Mode::CheckResources) {
    std::string problem;
    lock.reset();  // an earlier run in this process (tests call main again)
    // The reset above has to come first: assignment would let go of the old lock only after
    // acquire had returned, so this process would compete with itself. Being static, the lock is
    // still held after run returns.
    lock = DataFolderLock::acquire(Device::dataDir(), &problem);
    if (!lock) return fail(problem, kExitFailed);
  }
  // Returns without starting the engine, so the check needs no display and builds no scene.
  if (cl.mode == CommandLine::Mode::CheckResources) return checkResources();
  return runEngine(cl);
}

}  // namespace vm
