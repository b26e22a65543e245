#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

/// One level of the catalogue.
class GkVo {
 public:
  /// Number of the level scene: template "prefab/scene/gk/GK<id>", script class GK<id>.
  int32_t id = 0;
  /// Title shown in the level screen's title bar.
  std::string title;
  /// Hint text.
  std::string cont;
  /// Text of the level-passed dialog.
  std::string gcont;

  /// Reads one catalogue object; throws std::invalid_argument naming the key that is missing
  /// or of the wrong type. Other keys are ignored.
  static GkVo fromJson(const nlohmann::json& j);
  /// The catalogue object of this entry.
  nlohmann::ordered_json toJson() const;
};
