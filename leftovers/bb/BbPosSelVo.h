#pragma once
#include <cstdint>
#include <string>

/// One choice of a picture and a name for a portrait node.
class BbPosSelVo {
 public:
  int32_t id = 0;
  std::string img;
  std::string name;
};
