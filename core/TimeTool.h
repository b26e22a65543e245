#pragma once
#include <atomic>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

/// The game clock: Unix time stamps corrected by the offset learned from the time server.
class TimeTool {
 public:
  /// Milliseconds added to the device clock by every time stamp; set once by sync.
  static std::atomic<int64_t> s_DeltaTime;
  /// The time server's zone, in hours east of UTC.
  static constexpr int32_t s_ServerTimeZone = 8;

  /// Learns the offset from a server time in milliseconds since the epoch. A time outside
  /// [kEarliestServerTime, kLatestServerTime] is ignored (false): the device clock stays.
  static bool sync(int64_t serverTime);
  /// Reads the time server's reply ({"time": <ms>}) and syncs with it; "" or why it could not.
  static std::string syncFromReply(const nlohmann::json& reply);
  /// 2000-01-01 00:00 UTC: no server answers with an earlier time.
  static constexpr int64_t kEarliestServerTime = 946684800000LL;
  /// 2038-01-01 00:00 UTC: later times no longer fit the game's 32-bit time stamps.
  static constexpr int64_t kLatestServerTime = 2145916800000LL;
  /// Unix time in seconds: the device clock rounded to the second, plus the offset.
  static int32_t GetTimeStamp();
  /// Unix time in milliseconds: the device clock rounded to the millisecond, plus the offset.
  static int64_t GetMillTimeStamp();
  /// Day key of now.
  static int32_t GetTimeDate();
  /// Day key of a time stamp: shared by every stamp of one UTC calendar day, 86400 apart
  /// from day to day, shifted by the device zone's offset at the epoch.
  static int32_t GetTimeDate(int32_t time);
  /// Clock text of a count of seconds ("01：02：05", full-width colons).
  static std::string showTimeStr(int32_t time, bool isShowSecond);

  /// The device zone's offset from UTC in seconds at the Unix time `at`.
  static int64_t localOffsetSeconds(int64_t at);

  /// Test-only: pins the device clock to `microsSinceEpoch` (nullopt returns to the real clock).
  static void SetDeviceClockForTests(std::optional<int64_t> microsSinceEpoch);
  /// Test-only: clears the learned offset and the pinned clock.
  static void ResetForTests();

 private:
  static int64_t deviceMicros();
};
