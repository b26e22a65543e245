/*
 * Turns a board-file line into a line record; fields are parsed in order, so the exception names
 * the first bad one.
 */
#include "leftovers/bb/SaveLineVo.h"

#include "leftovers/bb/SaveBbPosVo.h"

BbLineVo SaveLineVo::parse() const {
  BbLineVo vo;
  vo.x = SaveBbPosVo::parseNumber(x, "x");
  vo.y = SaveBbPosVo::parseNumber(y, "y");
  vo.rotate = SaveBbPosVo::parseNumber(rotate, "rotate");
  vo.scalex = SaveBbPosVo::parseNumber(scalex, "scalex");
  vo.idAry = idAry;
  return vo;
}
