/*
 * Turns a board-file node into a node record and provides the strict number parser that line
 * records use too. A bad coordinate throws out of parse, so no half-filled record is returned.
 */
#include "leftovers/bb/SaveBbPosVo.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

float SaveBbPosVo::parseNumber(const std::string& text, const char* field) {
  // from_chars takes no leading '+' and reads no locale, as a board file needs.
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;
  float value = 0;
  auto [end, ec] = std::from_chars(first, last, value);
  // from_chars stops at the first character it cannot use, so "12.5px" fails on end != last; it
  // accepts "inf" and "nan", which isfinite rejects.
  if (text.empty() || ec != std::errc() || end != last || !std::isfinite(value))
    throw std::invalid_argument(std::string("board file: ") + field + " \"" + text +
                                "\" is not a decimal number");
  return value;
}

BbPosVo SaveBbPosVo::parse() const {
  BbPosVo vo;
  vo.id = id;
  vo.nameId = nameId;
  vo.gudingImg = gudingImg;
  vo.gudingName = gudingName;
  // Presence decides, not content: an empty picture name also gives 1.
  if (gudingImg) vo.imgId = 1;
  vo.x = parseNumber(x, "x");
  vo.y = parseNumber(y, "y");
  vo.isStart = isStart && *isStart == kStart;
  vo.type = type;
  vo.fqId = fqId;
  vo.childIdAry = childIdAry;
  vo.gxIdAry = gxIdAry;
  vo.huanIdAry = huanIdAry;
  return vo;
}
