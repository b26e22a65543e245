/*
 * Copies a round by value, giving the clone its own id list.
 */
#include "leftovers/bb/BbSmallGuanVo.h"

BbSmallGuanVo BbSmallGuanVo::clone() const {
  BbSmallGuanVo copy;
  copy.index = index;
  copy.idAry = idAry;
  return copy;
}
