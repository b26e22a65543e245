#pragma once
#include <map>
#include <string>

namespace vm {

/// Run-time settings: the build's defaults, overridden by the environment (VELMORA_<KEY> with
/// the key upper-cased and '-' as '_') and then by the command line. Keys are kebab-case, e.g.
/// "time-server", "report-server", "privacy-url", "agreement-url", "ad-unit-id", "ad-app-id",
/// "save-key", "data-dir", "resource-dir".
class Settings {
 public:
  static Settings& instance();

  /// The value of `key`, or "" when unknown.
  std::string get(const std::string& key) const;
  int getInt(const std::string& key, int fallback) const;
  void set(const std::string& key, const std::string& value);
  bool has(const std::string& key) const;

  /// Restores the build defaults and re-reads the environment (tests call this between cases).
  void reset();

 private:
  Settings();
  std::map<std::string, std::string> values_;
};

}  // namespace vm
