#pragma once
#include <string>

#include "leftovers/bb/BbIdList.h"
#include "leftovers/bb/BbLineVo.h"

/// A line as it arrives from a board file: numbers in text form.
class SaveLineVo {
 public:
  std::string x;
  std::string y;
  std::string rotate;
  std::string scalex;
  BbIdList idAry = newBbIdList();

  /// The line record: numbers parsed, idAry shared with this record. Throws
  /// std::invalid_argument naming the field when a number is not one.
  BbLineVo parse() const;
};
