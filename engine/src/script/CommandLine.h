#pragma once
#include <string>
#include <utility>
#include <vector>

#include "velmora/App.h"

namespace vm {

/// The parsed `velmora` command line.
struct CommandLine {
  enum class Mode { Window, Script, CheckResources, ListTypes, Demo, Help, Version };
  Mode mode = Mode::Window;
  std::string script;
  int screenWidth = 750;
  int screenHeight = 1334;
  App::DemoOptions demo;
  /// Settings to apply in order (from the named options, --data-dir and --set).
  std::vector<std::pair<std::string, std::string>> settings;

  /// Parses the arguments after the program name; returns "" or the problem.
  std::string parse(const std::vector<std::string>& args);
  static std::string usage();
  /// "" when `value` suits the setting `key` (defined keys may have a format), else the problem.
  static std::string checkSetting(const std::string& key, const std::string& value);
};

}  // namespace vm
