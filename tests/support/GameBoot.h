#pragma once
// Boots the real game headless, as the velmora executable does, for whole-game tests.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "velmora/Node.h"
#include "velmora/ScriptRunner.h"

class MainView;

namespace vmtest {

/// How GameBoot starts the game.
struct GameBootOptions {
  /// Screen size in pixels.
  int width = 750;
  int height = 1334;
  /// Settings applied after the defaults, e.g. {"time-server", devserver.baseUrl()}. The time
  /// and report servers default to a closed loopback port so that no test reaches a server it
  /// did not start.
  std::map<std::string, std::string> settings;
};

/// The game booted headless in a temporary data directory of its own (removed when the boot
/// object goes). start() is a fresh process: every singleton and setting reset, a new engine,
/// the game's scene and dump providers registered; restart() does the same on the same data
/// directory, like launching the app again.
class GameBoot {
 public:
  explicit GameBoot(GameBootOptions options = {});
  ~GameBoot();
  GameBoot(const GameBoot&) = delete;
  GameBoot& operator=(const GameBoot&) = delete;

  /// Starts the game and runs `frames` frames; false when the scene could not be built.
  bool start(int frames = 1);
  /// Shuts down and starts again on the same data directory.
  bool restart(int frames = 1);
  /// Shuts the engine down (the data directory stays until the boot object goes).
  void shutdown();
  bool running() const { return running_; }

  /// Runs frames of 1/60 s.
  void frames(int count);
  /// Runs script text (docs/script.md) on the running game; relative file names resolve
  /// against the data directory.
  vm::ScriptResult script(const std::string& text);
  /// The script runner's dump, game parts included.
  nlohmann::ordered_json dump() const;
  /// True once the game asked to quit.
  bool quitRequested() const;

  /// The options; changes apply at the next start().
  GameBootOptions& options() { return options_; }
  const std::string& dataDir() const { return dataDir_; }
  /// The scene's root component (null when not running).
  MainView* mainView() const;
  /// The node at a '/'-separated path below the canvas ("Main/sceneCtn"), or null.
  vm::Node* node(const std::string& path) const;
  /// The first live component of type T in the scene, active or not; null when none.
  template <class T>
  T* find() const {
    vm::Node* root = sceneRoot();
    if (!root) return nullptr;
    std::vector<T*> found;
    root->getComponentsInChildren(found, true);
    return found.empty() ? nullptr : found.front();
  }

 private:
  vm::Node* sceneRoot() const;
  GameBootOptions options_;
  std::string dataDir_;
  bool running_ = false;
};

}  // namespace vmtest
