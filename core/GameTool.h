#pragma once
#include <cstdint>
#include <string>
#include <vector>

/// Design-size constants, screen tests and compact number texts.
class GameTool {
 public:
  /// Design width divided by the screen width in pixels; set by MainView on creation.
  static float viewScale;
  /// Design width of the interface, in layout units.
  static constexpr float width = 750;
  /// Design height of the interface, in layout units.
  static constexpr float height = 1334;
  /// Top inset on long screens, in layout units.
  static constexpr int32_t top = 88;

  /// True when the screen is more than twice as tall as it is wide (exactly 2 is not long).
  static bool isLongSceen();
  /// True in a development run on a desktop, where rewards are granted without a video
  /// (setting "editor" = "1"; never on a phone).
  static bool isEidtor();
  static bool isAndroid();
  static bool isIOS();

  /// Compact amount with K, M, B or T (1234 → "1.23K"); below 1000 written in full.
  static std::string getBigStrEN(int64_t val);
  /// Compact amount with 千, 万 or 亿 (15000 → "1.5万"); below 1000 written in full.
  static std::string getBigStrCHN(int64_t val);
  /// Reads "K_1.5" (→ 1500), "M_2", "B_…", "T_…"; any other unit reads the number unscaled
  /// as an integer ("_42" → 42). Throws std::invalid_argument on a malformed text.
  static int64_t parseBigStr(const std::string& str);

  /// The Android permissions being asked for, in order.
  static std::vector<std::string> permissionAry;
  /// Position in permissionAry of the permission asked for next.
  static int32_t permissionIndex;
  /// Asks for each permission of `ary` in turn: whatever the answer (granted, denied, denied
  /// for good), the next one is asked for, until the list is done. A new call starts over.
  static void reqPermission(const std::vector<std::string>& ary);
  /// Asks for permissionAry[permissionIndex]; nothing once the list is done.
  static void permissionCall();

  /// A standard normal deviate (polar method).
  static float NextGaussian();
  /// mean + standard_deviation × a standard normal deviate.
  static float NextGaussian(float mean, float standard_deviation);
  /// Draws NextGaussian(mean, variance) (used as the standard deviation) until it lies in
  /// [min, max].
  static float NextGaussian(float mean, float variance, float min, float max);
};
