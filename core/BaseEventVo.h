#pragma once
#include <cstdint>
#include <string>

#include "velmora/Math.h"

/// Payload of a posted event. Unset fields are 0 or empty.
class BaseEventVo {
 public:
  /// An integer, e.g. a reward amount.
  int32_t valint = 0;
  /// A 64-bit integer.
  int64_t vallong = 0;
  /// A text, e.g. a reward or dialog name.
  std::string valstr;
  /// A world-space position (z unused by the 2D engine).
  vm::Vec3 valVec3;

  /// An empty payload, or one with a single field set.
  BaseEventVo() = default;
  explicit BaseEventVo(int32_t v) : valint(v) {}
  explicit BaseEventVo(int64_t v) : vallong(v) {}
  explicit BaseEventVo(std::string v) : valstr(std::move(v)) {}
  explicit BaseEventVo(const char* v) : valstr(v) {}
  explicit BaseEventVo(vm::Vec3 v) : valVec3(v) {}
};
