#pragma once
#include <optional>
#include <string>
#include <vector>

namespace vm {

/// Packaged resources by load path ("config/gk", "prefab/scene/gk/GK1001", "img/res/gou").
/// A load path has no extension; the file under the resource directory may have one of the
/// known extensions (.json, .txt, .svg, .png, .wav, .ogg).
class Resources {
 public:
  /// The resource directory (setting "resource-dir").
  static std::string root();
  /// The file behind a load path, trying `extensions` in order; empty when none exists.
  static std::string resolve(const std::string& loadPath,
                             const std::vector<std::string>& extensions);
  /// A text resource (.json or .txt); nullopt, with an error logged naming the path, when missing.
  static std::optional<std::string> loadText(const std::string& loadPath);
  /// Every load path under `prefix` whose file has one of `extensions` (sorted).
  static std::vector<std::string> list(const std::string& prefix,
                                       const std::vector<std::string>& extensions);
};

}  // namespace vm
