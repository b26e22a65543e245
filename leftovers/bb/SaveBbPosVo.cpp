/*
 * Turns a portrait node read from a board file into the node record, parsing its coordinates from
 * text, and throws instead of returning a record with a bad coordinate.
 */
#include "leftovers/bb/SaveBbPosVo.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "velmora/NumberText.h"

float SaveBbPosVo::parseNumber(const std::string& text, const char* field) {
  // The strict reader takes no leading '+' and reads no locale; a board file may carry a '+'.
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  std::optional<float> parsed = vm::NumberText::parseFloat(digits);
  // The finite test also refuses an infinity or NaN from the reader, so a returned coordinate is
  // an ordinary number.
  if (!parsed || !std::isfinite(*parsed))
    throw std::invalid_argument(std::string("board file: ") + field + " \"" + text +
                                "\" is not a decimal number");
  return *parsed;
}

BbPosVo SaveBbPosVo::parse() const {
  BbPosVo vo;
  vo.id = id;
  vo.nameId = nameId;
  vo.gudingImg = gudingImg;
  vo.gudingName = gudingName;
  if (gudingImg) vo.imgId = 1;
  vo.x = parseNumber(x, "x");
  vo.y = parseNumber(y, "y");
  // The presence test must come first, since reading an empty optional is undefined; "yes" in
  // small letters gives false.
  vo.isStart = isStart && *isStart == kStart;
  vo.type = type;
  vo.fqId = fqId;
  vo.childIdAry = childIdAry;
  vo.gxIdAry = gxIdAry;
  vo.huanIdAry = huanIdAry;
  return vo;
}
