#pragma once
#include <string>

namespace vm {

/// The one rule for the folder that holds the saves, logs, caches and locks of the game.
class DataFolder {
 public:
  /// What the rule decides from; current() fills it from the process.
  struct Inputs {
    /// The "data-dir" setting ("" when unset); a relative one is taken from workingDir.
    std::string setting;
    /// $XDG_DATA_HOME ("" when unset).
    std::string xdgDataHome;
    /// $HOME ("" when unset).
    std::string home;
    /// The home folder of the user's passwd entry ("" when there is none).
    std::string passwdHome;
    /// The current folder, for a relative setting.
    std::string workingDir;
    /// The browser build's folder kept in IndexedDB ("/data"); "" elsewhere.
    std::string browserStorage;
  };

  /// The folder, absolute and without a trailing separator; "" when there is none.
  std::string path;
  /// Why there is no folder ("" when path is set).
  std::string problem;

  /// The setting, else (in the browser) <browserStorage>/velmora, else $XDG_DATA_HOME/velmora
  /// when it is absolute, else
  /// <home>/.local/share/velmora where home is $HOME when absolute, else the passwd entry's
  /// home when absolute; otherwise no folder, with the reason.
  static DataFolder choose(const Inputs& in);
  /// choose() on this process's setting, environment and passwd entry.
  static DataFolder current();
};

}  // namespace vm
