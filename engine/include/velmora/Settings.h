#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vm {

/// Run-time settings: defaults, overridden by the environment (VELMORA_<KEY> with the key
/// upper-cased and '-' as '_') and then by the command line. Keys are kebab-case. The engine
/// defines its own ("data-dir", "resource-dir", "audio", "http-timeout-ms",
/// "permission-answer", "render", "window-frames"); a game defines the rest with define()
/// (static initialisers are fine).
class Settings {
 public:
  /// One setting: its default, the check of a value and, with help text, its own command-line
  /// option `--key VALUE`.
  struct Definition {
    /// The kebab-case key ("data-dir").
    std::string key;
    /// The value before the environment and the command line have their say.
    std::string defaultValue;
    /// "" when a value suits the setting, else the problem; empty: any value.
    std::function<std::string(const std::string& value)> check;
    /// The option's value in the help ("URL"); the option exists only when help is given.
    std::string valueName;
    /// One line for --help; without it the setting has no option of its own (--set key=value
    /// still reaches it).
    std::string help;
    /// False for one-shot actions (an option only): an environment left set would repeat them
    /// on every start.
    bool fromEnvironment = true;
  };

  /// The one store of the run's values.
  static Settings& instance();

  /// Adds or replaces a definition; its default (or environment value) applies at once and
  /// after every reset().
  static void define(Definition definition);
  /// The engine's and the game's definitions, in the order they were made.
  static const std::vector<Definition>& definitions();
  /// The definition of `key`, or null.
  static const Definition* definition(const std::string& key);
  /// "" when `value` suits `key` (keys without a check take anything), else the problem.
  static std::string check(const std::string& key, const std::string& value);

  /// The value of `key`, or "" when unknown.
  std::string get(const std::string& key) const;
  /// The value of `key` as a whole number; `fallback` when unset, empty or not a number (a
  /// number beyond int's range is not caught).
  int getInt(const std::string& key, int fallback) const;
  /// Sets `key` for this run, unchecked (callers check first, see check()).
  void set(const std::string& key, const std::string& value);
  /// True when `key` has a value: defined, or set.
  bool has(const std::string& key) const;

  /// Restores the defaults and re-reads the environment (tests call this between cases).
  void reset();
  /// Environment values refused by their setting's check (the default stands), one line each
  /// naming the variable.
  std::vector<std::string> environmentProblems() const;

 private:
  Settings();
  void applyDefault(const Definition& definition);
  std::map<std::string, std::string> values_;
};

}  // namespace vm
