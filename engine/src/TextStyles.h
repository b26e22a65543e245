#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace vm {

/// Named sets of Text field values ("styles") that a template's Text components refer to by
/// name. The shared sheet is resources/style/text.json; a template may add its own under its
/// root's "styles" key. See docs/templates.md.
class TextStyles {
 public:
  /// Load path of the shared sheet.
  static constexpr const char* kSharedPath = "style/text";

  /// Reads `{"name": {"field": value, ...}, ...}`. Fields Text does not have and values of the
  /// wrong kind are dropped and reported as "<prefix>: style "name": <message>".
  static TextStyles parse(const nlohmann::json& sheet, const std::string& prefix,
                          std::vector<std::string>& problems);
  /// The field values of a style (a JSON object), or nullptr when there is none of that name.
  const nlohmann::json* find(const std::string& name) const;

  /// The shared sheet, read on first use and kept until clearShared(); empty when the file is
  /// missing.
  static const TextStyles& shared();
  /// What was wrong with the shared sheet (empty when it read cleanly or is missing).
  static const std::vector<std::string>& sharedProblems();
  static void clearShared();

 private:
  std::unordered_map<std::string, nlohmann::json> styles_;
};

}  // namespace vm
