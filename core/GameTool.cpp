/*
 * Gathers static helpers that ask for permissions one after another, test the screen and platform,
 * shorten or parse large amounts, and draw normally distributed numbers. The permission chain
 * keeps its place in a shared list and index, and each answer starts the next request. The parser
 * expects the unit before an underscore, so it does not read the texts the two formatters produce.
 * The random functions build on each other and share one generator per thread.
 */
#include "core/GameTool.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <optional>
#include <random>
#include <stdexcept>

#include "velmora/AndroidBridge.h"
#include "velmora/Engine.h"
#include "velmora/NumberText.h"
#include "velmora/Settings.h"

float GameTool::viewScale = 0;
std::vector<std::string> GameTool::permissionAry;
int32_t GameTool::permissionIndex = 0;

void GameTool::reqPermission(const std::vector<std::string>& ary) {
  permissionAry = ary;
  permissionIndex = 0;
  permissionCall();
}

void GameTool::permissionCall() {
  // Ends the chain: the call made after the last answer finds the index equal to the list size and
  // asks nothing.
  if (permissionIndex < 0 || static_cast<size_t>(permissionIndex) >= permissionAry.size()) return;
  auto next = [](const std::string&) {
    // Advance before calling again, or the same permission would be requested once more.
    permissionIndex += 1;
    permissionCall();
  };
  vm::AndroidBridge::requestPermission(permissionAry[static_cast<size_t>(permissionIndex)],
                                       {next, next, next});
}

bool GameTool::isLongSceen() {
  vm::Vec2 screen = vm::Engine::instance().screenSize();
  if (screen.x <= 0) return false;
  return screen.y / screen.x > 2.0f;
}

bool GameTool::isEidtor() {
  if (isAndroid() || isIOS()) return false;
  return vm::Settings::instance().get("editor") == "1";
}

bool GameTool::isAndroid() {
#if defined(__ANDROID__)
  return true;
#else
  return false;
#endif
}

bool GameTool::isIOS() {
#if defined(__APPLE__) && defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__)
  // Macs define __APPLE__ too; the second macro keeps them out, so isEidtor can still be true
  // there.
  return true;
#else
  return false;
#endif
}

namespace {

// The quotient goes through a 32-bit float and is written in its shortest plain form, so
// 150 reads 1.5 and 100 reads 1.
std::string compact(int64_t val, int64_t step, const char* unit) {
  // The integer division cuts to hundredths before the float is made: 1239 with step 10 gives 123,
  // then 1.23, and 999999 stays 999.99 instead of rounding up to 1000.
  float v = static_cast<float>(val / step) / 100.0f;
  return vm::NumberText::shortestPlain(v) + unit;
}

}  // namespace

std::string GameTool::getBigStrEN(int64_t val) {
  // Negative amounts of any size also leave here, written in full.
  if (val < 1000) return std::to_string(val);
  if (val <= 999999) return compact(val, 10, "K");
  if (val <= 999999999) return compact(val, 10000, "M");
  if (val <= 999999999999) return compact(val, 10000000, "B");
  return compact(val, 10000000000, "T");
}

std::string GameTool::getBigStrCHN(int64_t val) {
  if (val < 1000) return std::to_string(val);
  if (val <= 9999) return compact(val, 10, "千");
  if (val <= 99999999) return compact(val, 100, "万");
  return compact(val, 1000000, "亿");
}

int64_t GameTool::parseBigStr(const std::string& str) {
  size_t sep = str.find('_');
  if (sep == std::string::npos) throw std::invalid_argument("compact amount without '_': " + str);
  std::string unit = str.substr(0, sep);
  // A second underscore ends the number and what follows is ignored, so "K_1.5_x" still gives
  // 1500.
  size_t end = str.find('_', sep + 1);
  std::string number =
      str.substr(sep + 1, end == std::string::npos ? std::string::npos : end - sep - 1);
  const char* first = number.data();
  const char* last = number.data() + number.size();

  float scale = 0;
  if (unit == "K")
    scale = 1000.0f;
  else if (unit == "M")
    scale = 1000000.0f;
  else if (unit == "B")
    scale = 1000000000.0f;
  else if (unit == "T")
    scale = 1000000000000.0f;

  // Zero marks an unrecognised unit; the whole number text must then be an integer, so "_1.5"
  // throws.
  if (scale == 0) {
    int64_t whole = 0;
    auto [p, ec] = std::from_chars(first, last, whole);
    if (ec != std::errc() || p != last || number.empty())
      throw std::invalid_argument("not an integer: " + str);
    return whole;
  }
  std::optional<float> parsed = vm::NumberText::parseFloat(number);
  if (!parsed || !std::isfinite(*parsed)) throw std::invalid_argument("not a number: " + str);
  float f = *parsed;
  // The product stays a 32-bit float, then is truncated.
  float product = f * scale;
  // Keeps the cast below within int64, whose limit is about 9.22e18; "T_10000000" would be 1e19
  // and throws.
  if (!(std::fabs(product) < 9.2e18f)) throw std::invalid_argument("amount out of range: " + str);
  return static_cast<int64_t>(product);
}

namespace {
std::mt19937& rng() {
  thread_local std::mt19937 engine{std::random_device{}()};
  return engine;
}
}  // namespace

float GameTool::NextGaussian() {
  // Both ends of [0, 1] may be drawn.
  std::uniform_real_distribution<float> unit(0.0f, std::nextafter(1.0f, 2.0f));
  float x, y, s;
  do {
    x = 2 * unit(rng()) - 1;
    y = 2 * unit(rng()) - 1;
    s = x * x + y * y;
  } while (!(s > 0 && s < 1));
  return x * std::sqrt(-2.0f * std::log(s) / s);
}

float GameTool::NextGaussian(float mean, float standard_deviation) {
  return mean + standard_deviation * NextGaussian();
}

float GameTool::NextGaussian(float mean, float variance, float min, float max) {
  assert(min <= max && "NextGaussian needs min <= max");
  // With asserts compiled out, an inverted range would otherwise loop forever, since no value
  // satisfies both bounds.
  if (min > max) return min;
  float v;
  do {
    v = NextGaussian(mean, variance);
  } while (v < min || v > max);
  return v;
}
