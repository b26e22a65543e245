#pragma once
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

#include "velmora/Math.h"

namespace vm {

class Node;

/// How a script ended.
struct ScriptResult {
  /// False when a command failed.
  bool ok = true;
  /// Line of the command that failed (0 when ok).
  int line = 0;
  /// "<script>:<line>: <reason>" when it failed.
  std::string message;
  /// Ended by `quit` rather than by its last line.
  bool quit = false;
  /// Frames the script ran.
  int frames = 0;
};

/// Runs a headless script of input and checks against the started engine and its scene (see
/// docs/script.md). Input goes through vm::Input and every frame is Engine::step(1/60).
class ScriptRunner {
 public:
  /// A runner whose `dump` writes to standard output.
  ScriptRunner();

  /// Runs script text. Relative file names resolve against `baseDir`; `name` appears in
  /// messages. Stops at the first failing command.
  ScriptResult run(const std::string& text, const std::string& baseDir = ".",
                   const std::string& name = "script");
  /// Runs a script file; its folder is the base for relative file names.
  ScriptResult runFile(const std::string& path);
  /// Where `dump` without a file writes (default: standard output). Not owned.
  void setOutput(std::ostream* out) { out_ = out; }
  /// Fails the script when it would run more than `frames` frames (0: no limit). Fuzzing
  /// and other unattended runs use it to bound a run's time.
  void setFrameLimit(int frames) { frameLimit_ = frames; }

  /// Finds the node a target names (`@name`, `path:/A/B`, `field:Type.name[i]`); nullptr,
  /// with the reason in `error`, when there is none.
  static Node* findTarget(const std::string& target, std::string* error);
  /// The screen point (pixels, origin bottom-left) a tap on `node` acts at.
  static Vec2 screenPoint(const Node* node);
  /// True when the node's rect (or position, for world nodes) touches the screen.
  static bool onScreen(const Node* node);
  /// The state `dump` writes: frame, time, screen, the interface and world trees, and each
  /// registered dump provider.
  static nlohmann::ordered_json dump();

 private:
  std::ostream* out_;
  int frameLimit_ = 0;
};

}  // namespace vm
