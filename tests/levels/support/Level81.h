#pragma once
// A throw-away level 1081 after the shipped catalogue: its catalogue row and template live in
// tests/fixtures/level81, its script and solver in Level81.cpp. The contract tests and the demo
// run on the catalogue with it added, which shows that adding a level needs no test edit.
#include <string>

namespace leveltest {

/// The throw-away level's id.
constexpr int kLevel81 = 1081;

/// The shipped resources with level 1081 added to the catalogue and the level templates; made
/// on first use, removed when the process ends.
const std::string& resourcesWithLevel81();

/// Points "resource-dir" at `dir` ("" leaves the shipped resources) and drops cached
/// templates, so what is loaded next comes from there.
void useResources(const std::string& dir);

}  // namespace leveltest
