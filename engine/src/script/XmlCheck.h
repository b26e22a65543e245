#pragma once
#include <string>
#include <string_view>

namespace vm {

/// Checks that `text` is well-formed XML (balanced elements, quoted attributes, one root)
/// whose root element is named `rootName`. Returns "" or the first problem with its line.
std::string checkXml(std::string_view text, std::string_view rootName);

}  // namespace vm
