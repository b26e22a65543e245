#pragma once
// The ids of the shipped catalogue's levels, in catalogue order, for tests run on every level.
#include <vector>

namespace leveltest {

std::vector<int> catalogueLevelIds();

}  // namespace leveltest
