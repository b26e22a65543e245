#pragma once
#include <functional>
#include <string>
#include <vector>

namespace vm {

/// What `velmora --check-resources` found under the resource directory.
struct ResourceReport {
  int templates = 0;
  int sprites = 0;
  int sounds = 0;
  /// One line per problem, naming the resource (and the node path for templates).
  std::vector<std::string> problems;
  bool ok() const { return problems.empty(); }
};

/// Validates every packaged resource: each template (outside config/) with Templates::check,
/// each sprite (.svg, .png) and each sound (.wav, .ogg) by its file structure, then the checks
/// registered through App::addResourceCheck.
class ResourceCheck {
 public:
  /// Decodes one file fully; returns "" or what is wrong. The render and audio layers may
  /// install one to go beyond the structural checks.
  using Decoder = std::function<std::string(const std::string& file)>;

  /// Checks the resource directory of the current settings.
  static ResourceReport run();
  static void setSpriteDecoder(Decoder decoder);
  static void setSoundDecoder(Decoder decoder);

  /// Structural checks of single files; "" when fine, else the problem.
  static std::string checkSvg(const std::string& file);
  static std::string checkPng(const std::string& file);
  static std::string checkWav(const std::string& file);
  static std::string checkOgg(const std::string& file);
};

}  // namespace vm
