#pragma once
#include <memory>
#include <string>
#include <vector>

namespace vm {

class Node;

/// Templates ("prefabs"): JSON node trees under resources/, loaded by load path, parsed once
/// and cached. See docs/templates.md for the format.
class Templates {
 public:
  /// Builds a copy under `parent` (at child `index`, -1 = last) and returns its root. On a
  /// missing or malformed template logs an error naming the path and returns nullptr; a bad
  /// field or binding is logged with template and node path and the copy is still built.
  static Node* instantiate(const std::string& loadPath, Node* parent, int index = -1);
  /// Builds a detached copy (its components wake when it is attached to the scene).
  static std::shared_ptr<Node> instantiateDetached(const std::string& loadPath);
  /// Builds a copy from JSON text (tests, tools); `name` is used in messages.
  static std::shared_ptr<Node> instantiateText(const std::string& jsonText,
                                               const std::string& name);
  /// Every problem of a template: "<template> <node path>: <message>". Empty when complete.
  static std::vector<std::string> check(const std::string& loadPath);
  /// check() for JSON text; `name` stands for the template in the messages.
  static std::vector<std::string> checkText(const std::string& jsonText, const std::string& name);
  /// Every problem of the shared text-style sheet (resources/style/text.json), read afresh.
  static std::vector<std::string> checkStyles();
  /// True when `loadPath` names a template file (nothing is parsed).
  static bool exists(const std::string& loadPath);
  /// Forgets the parsed templates and the text-style sheet; the next use reads them afresh.
  static void clearCache();
};

}  // namespace vm
