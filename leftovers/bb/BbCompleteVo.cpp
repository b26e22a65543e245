/*
 * Copies a record by value, so changing the clone's lists leaves the source alone.
 */
#include "leftovers/bb/BbCompleteVo.h"

BbCompleteVo BbCompleteVo::clone() const {
  BbCompleteVo copy;
  copy.descId = descId;
  copy.nameIdAry = nameIdAry;
  copy.idAry = idAry;
  return copy;
}
