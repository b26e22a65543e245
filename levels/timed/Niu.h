#pragma once
#include "velmora/Component.h"

/// One cow of level 1011, on the cow template and on each copy of it. It only carries the
/// cow's state; level 1011's script drives it.
class Niu : public vm::Component {
 public:
  /// 1 while the cow is in play, 0 while it waits in the pool.
  int shiyong = 0;
  /// 1 for a falling cow, -1 for a rising one.
  int fang = 1;
};
