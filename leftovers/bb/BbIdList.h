#pragma once
#include <cstdint>
#include <memory>
#include <vector>

/// A list of ids that a board-file record and the record parsed from it share: a change made
/// through one is seen through the other.
using BbIdList = std::shared_ptr<std::vector<int32_t>>;

/// A new, empty shared list.
inline BbIdList newBbIdList() { return std::make_shared<std::vector<int32_t>>(); }
