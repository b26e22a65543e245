#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vm {

/// Numbers as text, the same on every platform and in every locale: the shortest text that
/// reads back as the same float, and a strict reader.
class NumberText {
 public:
  /// The shortest text that reads back as exactly `v`, plain or with an exponent, whichever is
  /// shorter (plain on a tie): 1.5 → "1.5", 100 → "100", 1e10 → "1e+10", 0.0001 → "0.0001",
  /// 1e-05 → "1e-05". Infinity and NaN read "inf", "-inf", "nan".
  static std::string shortest(float v);
  /// The same digits always written plainly: 1e10 → "10000000000", 1.5e-05 → "0.000015".
  static std::string shortestPlain(float v);
  /// Reads a whole decimal number: optional '-', digits with an optional '.', an optional
  /// exponent ("e-5", "E+10"); also "inf", "infinity" and "nan" in any case. No '+', blanks,
  /// hexadecimal or locale separators; a value beyond float's range is refused, and so is a
  /// non-zero one that would read as zero.
  static std::optional<float> parseFloat(std::string_view text);
};

}  // namespace vm
