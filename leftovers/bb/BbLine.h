#pragma once
#include <memory>

#include "leftovers/bb/BbLineVo.h"
#include "velmora/Component.h"

/// A line of a relationship-chart board; it only carries its record.
class BbLine : public vm::Component {
 public:
  std::shared_ptr<BbLineVo> bblineVo;
};
