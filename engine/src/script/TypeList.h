#pragma once
#include <string>

namespace vm {

/// The registered component types as `velmora --list-types` prints them: a Markdown table, one
/// row per type name in name order, with its base, the fields and bindable methods it declares
/// itself (the base's come with the base) and required fields in bold. docs/templates.md holds
/// the same table.
std::string typeListMarkdown();

}  // namespace vm
