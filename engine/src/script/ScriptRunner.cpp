/*
 * Runs a test script line by line against the engine and stops at the first line that fails. run
 * splits the text, has each line tokenized and hands the words to an Interpreter, whose commands
 * set input state, step fixed frames, write files or compare the scene with expected values. A
 * failure travels back as a non-empty string or an exception, and run turns either into a message
 * with the script's name and line. Time passes in the engine only through Interpreter::frame,
 * which also counts frames and enforces the limit. The engine must be initialized before the first
 * command.
 */
#include "velmora/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "Backend.h"
#include "script/HttpIdle.h"
#include "script/SceneQuery.h"
#include "script/ScriptTokens.h"
#include "velmora/App.h"
#include "velmora/Engine.h"
#include "velmora/Input.h"
#include "velmora/JsonLimits.h"
#include "velmora/Motion.h"
#include "velmora/Node.h"
#include "velmora/Text.h"

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

namespace vm {
namespace {

// Each step advances the engine by this fixed time whatever the real time taken, so a wait in
// seconds is always the same number of frames.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kDefaultDragSeconds = 0.3f;

// The whole word must be a number: "1.5s" fails because strtof stops at the 's'. The isfinite test
// refuses "inf", "nan" and values too large for a float, which would slip through range checks or
// break the frame arithmetic.
bool parseFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(out);
}

// The whole word must be a decimal integer that fits an int. A minus sign is accepted, so callers
// test the range themselves; a plus sign is not.
bool parseInt(const std::string& s, int& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool isTarget(const std::string& w) {
  return (w.size() > 1 && w[0] == '@') || w.rfind("path:", 0) == 0 || w.rfind("field:", 0) == 0;
}

// Rounds to the nearest frame: 0.3 s gives 18, 0.01 s gives 1 and 0.005 s gives 0. Callers limit
// the seconds first so that the result fits an int.
int framesFor(float seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }

// Longer waits are typing mistakes (1e20 would wrap the frame count), not tests.
constexpr float kMaxWaitSeconds = 3600.0f;
// Of the wall clock: a server that has not answered in ten minutes will not.
constexpr float kMaxAwaitSeconds = 600.0f;
// At 60 steps a second this allows 3600 pointer moves in one drag.
constexpr float kMaxDragSeconds = 60.0f;
// Screen pixels: generous for any screen, small enough to stay exact in float arithmetic.
constexpr float kMaxCoordinate = 1.0e6f;

/// Executes one command at a time against the engine.
class Interpreter {
 public:
  // A frame limit of 0 or less means no limit. The base directory is where relative output files
  // go, and the stream receives a dump given without a file name.
  Interpreter(std::ostream& out, std::string baseDir, int frameLimit)
      : out_(out), baseDir_(std::move(baseDir)), frameLimit_(frameLimit) {}

  /// Runs one command; returns "" or the reason it failed.
  std::string execute(const Words& w) {
    // The words must not be empty; run skips lines without any. From here on, n is the number of
    // arguments after the command.
    const std::string& c = w[0];
    size_t n = w.size() - 1;
    if (c == "frames") {
      int count = 0;
      if (n != 1 || !parseInt(w[1], count) || count < 0) return "usage: frames N (N >= 0)";
      if (count > framesFor(kMaxWaitSeconds))
        return "frames " + w[1] + ": at most " + std::to_string(framesFor(kMaxWaitSeconds)) +
               " (an hour)";
      // Stops early once the game asks to quit, and still succeeds: run looks for the quit after
      // the command.
      for (int i = 0; i < count && !engineQuit(); ++i) frame();
      return {};
    }
    if (c == "wait") {
      float s = 0;
      if (n != 1 || !parseFloat(w[1], s) || s < 0) return "usage: wait SECONDS";
      if (s > kMaxWaitSeconds)
        return "wait " + w[1] + ": at most " + std::to_string(static_cast<int>(kMaxWaitSeconds)) +
               " seconds";
      for (int i = 0, count = framesFor(s); i < count && !engineQuit(); ++i) frame();
      return {};
    }
    if (c == "await-http") {
      float s = 0;
      if (n != 1 || !parseFloat(w[1], s) || s < 0) return "usage: await-http SECONDS";
      if (s > kMaxAwaitSeconds)
        return "await-http " + w[1] + ": at most " +
               std::to_string(static_cast<int>(kMaxAwaitSeconds)) + " seconds";
      // The frames stepped here count towards the limit too, and the exception for reaching it
      // passes through the helper to run. If the game quits while waiting, the helper returns an
      // empty string and run handles the quit.
      return runUntilHttpIdle(
          s, [this] { frame(); }, [this] { return engineQuit(); });
    }
    if (c == "tap" || c == "press" || c == "move") {
      size_t i = 1;
      Vec2 p;
      if (std::string e = point(w, i, p); !e.empty()) return e;
      // point has moved i past the words it used, so anything left over is an error: tap 10 20 30
      // leaves i at 3 with four words.
      if (i != w.size()) return "usage: " + c + " TARGET | X Y";
      // The pointer is placed before the button goes down, so the frame sees the press at the new
      // position. press leaves the button held for later move and release commands, while tap uses
      // a second frame to let go.
      Input::setPointer(p);
      if (c != "move") Input::setButton(true);
      frame();
      if (c == "tap") {
        Input::setButton(false);
        frame();
      }
      return {};
    }
    if (c == "release") {
      if (n != 0) return "usage: release";
      Input::setButton(false);
      frame();
      return {};
    }
    if (c == "drag") return drag(w);
    if (c == "touches") {
      int count = 0;
      // -1 stands for "auto". It cannot be typed as a number, since negative counts are refused.
      // Neither this command nor accel steps a frame; what they set is there for the frames that
      // follow.
      if (n == 1 && w[1] == "auto")
        count = -1;
      else if (n != 1 || !parseInt(w[1], count) || count < 0)
        return "usage: touches N | auto";
      Input::setTouchCount(count);
      return {};
    }
    if (c == "accel") {
      float x = 0, y = 0, z = 0;
      if (n != 3 || !parseFloat(w[1], x) || !parseFloat(w[2], y) || !parseFloat(w[3], z))
        return "usage: accel X Y Z";
      if (std::fabs(x) > 100 || std::fabs(y) > 100 || std::fabs(z) > 100)
        return "accel: at most 100 g on each axis";
      Input::setAcceleration({x, y, z});
      return {};
    }
    if (c == "shake") {
      if (n != 0) return "usage: shake";
      // The motion sensor's own jolt, as the S key and the solvers give it.
      Motion::shake();
      frame();
      return {};
    }
    if (c == "key") {
      std::optional<Key> key = n == 1 ? keyNamed(w[1]) : std::nullopt;
      if (!key)
        return "usage: key NAME (left, right, up, down, f, l, s, r, space, escape, 0-9, enter, "
               "backspace)";
      // Down on one frame and up on the next, as a quick press on a keyboard.
      Input::setKey(*key, true);
      frame();
      Input::setKey(*key, false);
      frame();
      return {};
    }
    if (c == "screenshot") {
      if (n != 1) return "usage: screenshot FILE";
      std::string file = outputPath(w[1]);
      Backend* backend = Engine::instance().backend();
      // A missing backend is reported like a failed write, so a script cannot pass without its
      // picture.
      if (!backend || !backend->screenshot(file)) return "could not write the screenshot " + file;
      return {};
    }
    if (c == "dump") {
      if (n > 1) return "usage: dump [FILE]";
      // Indented by two spaces, with non-ASCII text left readable. The replace handler puts a
      // substitute character for invalid UTF-8 in a node's text, where the default would throw.
      std::string text = ScriptRunner::dump().dump(
                             2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
                         "\n";
      if (n == 0) {
        out_ << text << std::flush;
        return {};
      }
      std::string file = outputPath(w[1]);
      std::ofstream f(file, std::ios::binary);
      if (!(f << text)) return "could not write " + file;
      return {};
    }
    if (c == "expect") return expect(w);
    if (c == "quit") {
      if (n != 0) return "usage: quit";
      // Only sets a flag; run ends the script after this command and does not look at the lines
      // below it.
      quit = true;
      return {};
    }
    // Game commands are looked up last, so one registered under a built-in name is never reached.
    if (const App::ScriptCommand* own = App::scriptCommand(c)) return gameCommand(*own, w);
    return "unknown command \"" + c + "\"";
  }

  bool engineQuit() const { return Engine::instance().quitRequested(); }

  // A command the game registered; a throwing one fails its line like any other error.
  static std::string gameCommand(const App::ScriptCommand& command, const Words& w) {
    // The game's function receives the arguments without the command name, which is put in front
    // of the message if it throws.
    Words args(w.begin() + 1, w.end());
    try {
      return command(args);
    } catch (const std::exception& e) {
      return w[0] + ": " + e.what();
    }
  }

  int frames = 0;
  bool quit = false;

 private:
  void frame() {
    // Throwing gets out of any nested loop at once, and run turns it into a failure of the current
    // line. With a limit of 600, the 601st call throws before stepping, so the reported count
    // stays at 600.
    if (frameLimit_ > 0 && frames >= frameLimit_)
      throw std::runtime_error("the limit of " + std::to_string(frameLimit_) +
                               " frames is reached");
    Engine::instance().step(kFrame);
    ++frames;
  }

  // A point is a target (its on-screen centre) or two numbers (screen pixels).
  std::string point(const Words& w, size_t& i, Vec2& out) {
    // On success i moves past the words used, one for a target and two for a pair of numbers; on
    // failure it stays where it was.
    if (i >= w.size()) return "missing target or X Y";
    if (isTarget(w[i])) {
      std::string error;
      Node* node = ScriptRunner::findTarget(w[i], &error);
      if (!node) return error;
      out = ScriptRunner::screenPoint(node);
      Vec2 screen = Engine::instance().screenSize();
      // Points exactly on the edge pass. Only targets are held to the screen: typed coordinates
      // may lie outside it, up to the limit below.
      if (out.x < 0 || out.y < 0 || out.x > screen.x || out.y > screen.y)
        return w[i] + " has its centre off screen at (" + std::to_string(out.x) + ", " +
               std::to_string(out.y) + ")";
      ++i;
      return {};
    }
    if (i + 1 >= w.size() || !parseFloat(w[i], out.x) || !parseFloat(w[i + 1], out.y))
      return "\"" + w[i] + "\" is neither a target (@name, path:, field:) nor X Y";
    if (std::fabs(out.x) > kMaxCoordinate || std::fabs(out.y) > kMaxCoordinate)
      return "point " + w[i] + " " + w[i + 1] + " is out of range (at most 1e6 pixels)";
    i += 2;
    return {};
  }

  std::string drag(const Words& w) {
    const char* usage = "usage: drag FROM to TO [in SECONDS] (FROM and TO: a target or X Y)";
    size_t i = 1;
    Vec2 from, to;
    if (std::string e = point(w, i, from); !e.empty()) return e;
    if (i >= w.size() || w[i] != "to") return usage;
    ++i;
    // Both ends are resolved before the first frame, so a target that moves during the drag is not
    // followed.
    if (std::string e = point(w, i, to); !e.empty()) return e;
    float seconds = kDefaultDragSeconds;
    if (i < w.size()) {
      // Exactly "in" and one number may remain; i + 2 != w.size() catches both a missing number
      // and extra words.
      if (w[i] != "in" || i + 2 != w.size() || !parseFloat(w[i + 1], seconds) || seconds < 0)
        return usage;
      if (seconds > kMaxDragSeconds)
        return "drag ... in " + w[i + 1] + ": at most " +
               std::to_string(static_cast<int>(kMaxDragSeconds)) + " seconds";
    }
    // At least one step, so that "in 0" still moves the pointer to the end. The default of 0.3 s
    // gives 18 moves, and with the press and release frames the drag takes 20.
    int steps = std::max(1, framesFor(seconds));
    Input::setPointer(from);
    Input::setButton(true);
    frame();
    for (int k = 1; k <= steps; ++k) {
      // k starts at 1 because the press frame already showed the start point. The last fraction is
      // exactly 1, and the button is released only after a frame at that position.
      Input::setPointer(Vec2::lerp(from, to, static_cast<float>(k) / static_cast<float>(steps)));
      frame();
    }
    Input::setButton(false);
    frame();
    return {};
  }

  std::string expect(const Words& w) {
    const char* usage =
        "usage: expect text TARGET \"TEXT\" | expect active|inactive|exists|missing TARGET | "
        "expect dump /json/pointer VALUE";
    if (w.size() < 3) return usage;
    const std::string& what = w[1];
    const std::string& target = w[2];
    // Handled before the target lookup, because here the third word is a JSON pointer and not a
    // target.
    if (what == "dump") {
      if (w.size() != 4) return usage;
      return expectDump(w[2], w[3]);
    }
    std::string error;
    // A failed lookup is not yet an error: "missing" wants it, and "inactive" accepts it for
    // @name. The other forms pass the reason on.
    Node* node = ScriptRunner::findTarget(target, &error);
    if (what == "text") {
      if (w.size() != 4) return usage;
      if (!node) return error;
      const Text* t = firstText(node);
      if (!t) return "expect text " + target + ": " + scenePath(node) + " has no Text";
      // The comparison is exact, including case and spaces. The Text may belong to a node below
      // the target, as firstText searches downwards.
      if (t->text != w[3])
        return "expect text " + target + ": found \"" + t->text + "\", wanted \"" + w[3] + "\"";
      return {};
    }
    if (w.size() != 3) return usage;
    bool byName = target[0] == '@';
    if (what == "exists") return node ? std::string() : "expect exists " + target + ": " + error;
    if (what == "missing")
      return node ? "expect missing " + target + ": found " + scenePath(node) : std::string();
    if (what == "active") {
      if (!node) return "expect active " + target + ": " + error;
      return node->activeInHierarchy()
                 ? std::string()
                 : "expect active " + target + ": " + scenePath(node) + " is inactive";
    }
    if (what == "inactive") {
      // @name only ever finds active nodes, so "inactive" means there is no such node showing.
      if (!node) return byName ? std::string() : "expect inactive " + target + ": " + error;
      return node->activeInHierarchy()
                 ? "expect inactive " + target + ": " + scenePath(node) + " is active"
                 : std::string();
    }
    return usage;
  }

  std::string expectDump(const std::string& pointer, const std::string& valueText) {
    // Every JSON error becomes the line's message: a pointer index past 64 bits, a wanted value
    // that is not UTF-8, and whatever else a hand-written line holds.
    try {
      return compareDump(pointer, valueText);
    } catch (const nlohmann::json::exception& e) {
      return "expect dump " + quotePrefix(pointer) + ": " + e.what();
    }
  }

  std::string compareDump(const std::string& pointer, const std::string& valueText) {
    using Json = nlohmann::ordered_json;
    if (std::string deep = checkJsonDepth(valueText); !deep.empty()) return "expect dump: " + deep;
    // Parsing without exceptions gives a discarded value for text that is not JSON. So 5 is wanted
    // as a number and true as a boolean, while Ready becomes a string; the number 5 does not equal
    // a dumped string "5".
    Json wanted = Json::parse(valueText, nullptr, false);
    if (wanted.is_discarded()) wanted = valueText;  // bare words compare as strings
    Json::json_pointer ptr;
    try {
      // A non-empty pointer must start with '/', so game/gold throws here and gets a message with
      // an example instead of the library's text.
      ptr = Json::json_pointer(pointer);
    } catch (const nlohmann::json::exception&) {
      return "expect dump: \"" + quotePrefix(pointer) +
             "\" is not a JSON pointer (e.g. /game/gold)";
    }
    Json state = ScriptRunner::dump();
    // Tested before the lookup because operator[] on a non-const value would create a missing
    // member as null instead of reporting it.
    if (!state.contains(ptr)) return "expect dump " + pointer + ": no such value in the dump";
    const Json& found = state[ptr];
    auto text = [](const Json& j) {
      return j.dump(-1, ' ', false, Json::error_handler_t::replace);
    };
    // Exact comparison suits the scene's own fractions because the dump rounds them to two
    // decimals: a time of 0.3333 is stored as 33 / 100, the same double as a parsed 0.33. Values
    // from the game's providers are not rounded there.
    if (found != wanted)
      return "expect dump " + pointer + ": found " + text(found) + ", wanted " + text(wanted);
    return {};
  }

  std::string outputPath(const std::string& file) {
    fs::path p(file);
    // With the base directory "tests", shots/a.png becomes tests/shots/a.png; an absolute path is
    // kept. Directories are created as needed, and a failure to do so is left to show up when the
    // caller writes the file.
    if (p.is_relative()) p = fs::path(baseDir_) / p;
    std::error_code ec;
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    return p.string();
  }

  std::ostream& out_;
  std::string baseDir_;
  int frameLimit_;
};

// Tells whether the game's quit cut the script short. Lines that give no words, or that cannot be
// tokenized, do not count as commands.
bool hasCommandsAfter(const std::vector<std::string>& lines, size_t index) {
  Words w;
  for (size_t i = index + 1; i < lines.size(); ++i)
    if (tokenizeScriptLine(lines[i], w).empty() && !w.empty()) return true;
  return false;
}

}  // namespace

// Dumps without a file go to standard output by default. run dereferences this pointer, so it must
// never be null.
ScriptRunner::ScriptRunner() : out_(&std::cout) {}

ScriptResult ScriptRunner::run(const std::string& text, const std::string& baseDir,
                               const std::string& name) {
  ScriptResult result;
  std::vector<std::string> lines;
  std::istringstream in(text);
  // All lines are collected first so that hasCommandsAfter can look ahead of the current one.
  for (std::string line; std::getline(in, line);) lines.push_back(line);

  // A new interpreter for each run, so the frame count and the limit start from zero.
  Interpreter interpreter(*out_, baseDir.empty() ? "." : baseDir, frameLimit_);
  auto fail = [&](size_t index, const std::string& reason) {
    result.ok = false;
    // The index counts from 0 and the reported line from 1: index 4 of a script named a.txt gives
    // "a.txt:5: " and the reason.
    result.line = static_cast<int>(index) + 1;
    result.message = name + ":" + std::to_string(result.line) + ": " + reason;
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    Words words;
    if (std::string e = tokenizeScriptLine(lines[i], words); !e.empty()) {
      fail(i, e);
      break;
    }
    if (words.empty()) continue;
    // Checked for each command because commands use the engine directly. A script of blank lines
    // therefore succeeds even without a running engine.
    if (!Engine::instance().initialized()) {
      fail(i, "the engine is not running");
      break;
    }
    std::string error;
    try {
      error = interpreter.execute(words);
    } catch (const std::exception& e) {
      // A command that throws is a failed line, never a process that aborts.
      error = e.what();
    }
    // Errors are looked at before either kind of quit, so a command that fails on the frame where
    // the game quits is reported with its own reason.
    if (!error.empty()) {
      fail(i, error);
      break;
    }
    if (interpreter.quit) {
      result.quit = true;
      break;
    }
    if (interpreter.engineQuit()) {
      // The game ended itself (e.g. the player declined to go on); what follows cannot run.
      if (hasCommandsAfter(lines, i))
        fail(i, "the game quit here; the rest of the script did not run");
      // Set even when the line above recorded a failure, so a result can be both failed and quit.
      result.quit = true;
      break;
    }
  }
  // Filled in after failures as well, so the caller learns how far the script got.
  result.frames = interpreter.frames;
  return result;
}

ScriptResult ScriptRunner::runFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ScriptResult r;
    r.ok = false;
    r.message = path + ": cannot read the script";
    return r;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Relative output files land beside the script: tests/a.txt gives the base directory "tests",
  // and a bare a.txt gives ".".
  fs::path parent = fs::path(path).parent_path();
  return run(text.str(), parent.empty() ? "." : parent.string(), path);
}

}  // namespace vm
