#include "velmora/NumberText.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vm {
namespace {

// A finite non-zero float as its shortest round-trip digits (no trailing zeros) and the
// decimal exponent of the first digit: value = d.ddd × 10^exp.
struct Decimal {
  std::string digits;
  int exp = 0;
};

float readC(const char* text) {
  // strtof follows the locale's decimal point; our texts always use '.'.
  const char* point = std::localeconv()->decimal_point;
  if (point && std::strcmp(point, ".") != 0) {
    std::string local = text;
    if (size_t dot = local.find('.'); dot != std::string::npos) local.replace(dot, 1, point);
    return std::strtof(local.c_str(), nullptr);
  }
  return std::strtof(text, nullptr);
}

// "d.ddde±x" (as printf writes it) into digits and exponent.
Decimal split(const char* sci) {
  Decimal d;
  const char* p = sci;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.digits += *p;
  if (*p == 'e') d.exp = std::atoi(p + 1);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

std::string scientificText(const Decimal& d) {
  std::string out;
  out.push_back(d.digits[0]);
  if (d.digits.size() > 1) {
    out.push_back('.');
    out.append(d.digits, 1, std::string::npos);
  }
  out.push_back('e');
  out.push_back(d.exp < 0 ? '-' : '+');
  int e = std::abs(d.exp);
  if (e < 10) out.push_back('0');
  out.append(std::to_string(e));
  return out;
}

std::string plainText(const Decimal& d, float a) {
  size_t n = d.digits.size();
  std::string out;
  if (d.exp < 0) {
    out.append("0.");
    out.append(static_cast<size_t>(-d.exp - 1), '0');
    out.append(d.digits);
    return out;
  }
  size_t whole = static_cast<size_t>(d.exp) + 1;
  if (n <= whole) {
    // Every text of an integer this long has as many characters: the exact value is the
    // nearest of them (33584488 is not written "33584490").
    if (n == whole) return d.digits;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(a));
    return buf;
  }
  out.append(d.digits, 0, whole);
  out.push_back('.');
  out.append(d.digits, whole, std::string::npos);
  return out;
}

// printf rounds the exact binary value correctly, so the first precision whose text reads back
// as `a` gives the shortest digits, and the nearest ones among them.
Decimal shortestDigits(float a) {
  char buf[64];
  for (int precision = 0; precision < 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision, static_cast<double>(a));
    for (char* c = buf; *c; ++c)
      if (*c == ',') *c = '.';  // a locale's decimal comma
    if (readC(buf) == a) return split(buf);
  }
  std::snprintf(buf, sizeof buf, "%.8e", static_cast<double>(a));
  return split(buf);
}

std::optional<std::string> special(float v) {
  if (std::isnan(v)) return std::string("nan");
  if (std::isinf(v)) return std::string(v < 0 ? "-inf" : "inf");
  if (v == 0) return std::string(std::signbit(v) ? "-0" : "0");
  return std::nullopt;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

}  // namespace

std::string NumberText::shortest(float v) {
  if (auto s = special(v)) return *s;
  float a = std::fabs(v);
  Decimal d = shortestDigits(a);
  std::string plain = plainText(d, a), sci = scientificText(d);
  std::string out = v < 0 ? "-" : "";
  out.append(sci.size() < plain.size() ? sci : plain);
  return out;
}

std::string NumberText::shortestPlain(float v) {
  if (auto s = special(v)) return *s;
  std::string out = v < 0 ? "-" : "";
  float a = std::fabs(v);
  out.append(plainText(shortestDigits(a), a));
  return out;
}

std::optional<float> NumberText::parseFloat(std::string_view text) {
  std::string_view rest = text;
  bool negative = !rest.empty() && rest.front() == '-';
  if (negative) rest.remove_prefix(1);
  if (equalsIgnoringCase(rest, "inf") || equalsIgnoringCase(rest, "infinity"))
    return negative ? -INFINITY : INFINITY;
  if (equalsIgnoringCase(rest, "nan")) return negative ? -NAN : NAN;
  // The grammar first, so strtof never sees what it would read differently (hex, blanks).
  size_t i = 0, digits = 0;
  bool nonZero = false;
  auto digitRun = [&] {
    size_t start = i;
    for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i) nonZero |= rest[i] != '0';
    return i - start;
  };
  digits += digitRun();
  if (i < rest.size() && rest[i] == '.') {
    ++i;
    digits += digitRun();
  }
  if (digits == 0) return std::nullopt;
  if (i < rest.size() && (rest[i] == 'e' || rest[i] == 'E')) {
    ++i;
    if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) ++i;
    bool mantissaNonZero = nonZero;
    if (digitRun() == 0) return std::nullopt;
    nonZero = mantissaNonZero;
  }
  if (i != rest.size()) return std::nullopt;
  std::string whole(text);
  errno = 0;
  float v = readC(whole.c_str());
  if (std::isinf(v) || (v == 0 && nonZero)) return std::nullopt;
  return v;
}

}  // namespace vm
