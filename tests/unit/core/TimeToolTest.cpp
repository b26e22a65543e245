/*
 * Checks a clock that adds a server-derived offset to the device clock and turns the sum into
 * second and millisecond stamps, day keys and clock texts. Most tests pin the device clock, pass a
 * server time to sync or syncFromReply, then read the stamps or the stored offset. That offset is
 * static and outlives a single call, so a test that syncs repeatedly has to reset it. The time
 * zone in force takes part in syncing and in day keys, so ScopedTz is set up before either is
 * used.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "core/TimeTool.h"
#include "unit/core/CoreTestEnv.h"

namespace {

using coretest::CoreTest;
using coretest::ScopedTz;

class TimeToolTest : public CoreTest {};

constexpr int64_t kSecond = 1000000;  // microseconds
// The extra 400000 microseconds are 0.4 s, so the second stamp rounds down to 1700000000 while the
// millisecond stamp ends in 400. The two stamps can then be told apart.
constexpr int64_t kDevice = 1700000000LL * kSecond + 400000;

TEST_F(TimeToolTest, BeforeSyncStampsAreTheDeviceClock) {
  int64_t real = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
  // The two clock reads happen at different moments, so a difference of up to 1000 ms is accepted.
  EXPECT_NEAR(static_cast<double>(TimeTool::GetMillTimeStamp()), static_cast<double>(real), 1000.0);
  TimeTool::SetDeviceClockForTests(kDevice);
  EXPECT_EQ(TimeTool::GetTimeStamp(), 1700000000);
  EXPECT_EQ(TimeTool::GetMillTimeStamp(), 1700000000400LL);
}

TEST_F(TimeToolTest, StampsRoundToNearestWithTiesToEven) {
  struct Case {
    int64_t micros;
    int32_t seconds;
    int64_t millis;
  };
  // 2.5 s and 3.5 s are ties and go to the even neighbours 2 and 4. 3499999 microseconds stay
  // below the tie for seconds, giving 3, but round up to 3500 ms. At the millisecond level 1.5 and
  // 2.5 both become 2, and 2501 microseconds are just past the tie, giving 3.
  for (Case c : {Case{2500000, 2, 2500}, Case{3500000, 4, 3500}, Case{3499999, 3, 3500},
                 Case{1500, 0, 2}, Case{2500, 0, 2}, Case{2501, 0, 3}}) {
    TimeTool::SetDeviceClockForTests(c.micros);
    EXPECT_EQ(TimeTool::GetTimeStamp(), c.seconds) << c.micros;
    EXPECT_EQ(TimeTool::GetMillTimeStamp(), c.millis) << c.micros;
  }
}

TEST_F(TimeToolTest, SyncInTheServersZoneRunsTheClockToTheServer) {
  // POSIX zone strings count westward, so "CST-8" lies eight hours east of UTC. In this zone the
  // zone term is 28800 - 28800 = 0 and the offset is purely server time minus device time.
  ScopedTz tz("CST-8");
  TimeTool::SetDeviceClockForTests(kDevice);
  TimeTool::sync(1700000000400LL + 5000);
  EXPECT_EQ(TimeTool::GetMillTimeStamp(), 1700000000400LL + 5000);
  EXPECT_EQ(TimeTool::GetTimeStamp(), 1700000000 + 5);
}

TEST_F(TimeToolTest, SecondsAddTheOffsetTruncatedTowardZero) {
  ScopedTz tz("CST-8");
  TimeTool::SetDeviceClockForTests(kDevice);
  // The offset of -1500 ms becomes -1 s when truncated toward zero, where flooring would give -2.
  // It is added to the already rounded device second, so the stamp is 1699999999.
  TimeTool::sync(1700000000400LL - 1500);
  EXPECT_EQ(TimeTool::s_DeltaTime.load(), -1500);
  EXPECT_EQ(TimeTool::GetTimeStamp(), 1700000000 - 1);
}

TEST_F(TimeToolTest, SyncOutsideTheServersZoneAddsTheZoneTermUnscaled) {
  ScopedTz tz("UTC0");
  TimeTool::SetDeviceClockForTests(kDevice);
  TimeTool::sync(1700000000400LL + 5000);
  // 0 - 8 * 3600 seconds, added as if it were milliseconds.
  EXPECT_EQ(TimeTool::s_DeltaTime.load(), 5000 - 28800);
}

TEST_F(TimeToolTest, RepliesOutsideTheSaneWindowKeepTheDeviceClock) {
  ScopedTz tz("CST-8");
  TimeTool::SetDeviceClockForTests(kDevice);
  struct Case {
    const char* reply;
    bool synced;
  };
  // The first two replies spell the same time as an integer and as a float, 5000 ms ahead of the
  // device's 1700000000400. The others are numbers out of range, including ones that do not fit
  // int64_t, a number inside a string, an array instead of an object, and null.
  for (Case c :
       {Case{R"({"time":1700000005400})", true}, Case{R"({"time":1.7000000054e12})", true},
        Case{R"({"time":1e300})", false}, Case{R"({"time":-1e300})", false},
        Case{R"({"time":-9223372036854775808})", false},
        Case{R"({"time":9223372036854775807})", false},
        Case{R"({"time":18446744073709551615})", false}, Case{R"({"time":0})", false},
        Case{R"({"time":2145916800001})", false}, Case{R"({"time":"1700000005400"})", false},
        Case{R"([1700000005400])", false}, Case{"null", false}}) {
    // A synced case leaves 5000 behind, so the offset goes back to 0 before each reply. Otherwise
    // a refused reply could not be shown to have left it alone.
    TimeTool::s_DeltaTime.store(0);
    std::string why = TimeTool::syncFromReply(nlohmann::json::parse(c.reply));
    EXPECT_EQ(why.empty(), c.synced) << c.reply << ": " << why;
    EXPECT_EQ(TimeTool::s_DeltaTime.load(), c.synced ? 5000 : 0) << c.reply;
    EXPECT_LT(why.size(), 120u) << c.reply;
  }
  // Subtracting the device time from the smallest int64_t would overflow. sync has to report false
  // here and leave the offset as it was.
  EXPECT_FALSE(TimeTool::sync(std::numeric_limits<int64_t>::min()));
  EXPECT_EQ(TimeTool::s_DeltaTime.load(), 0);
}

TEST_F(TimeToolTest, DayKeyFollowsTheUtcDateShiftedByTheEpochOffset) {
  {
    ScopedTz tz("CST-8");
    struct Case {
      int32_t time;
      int32_t key;
    };
    // 0 and 86399 are the first and last second of UTC day 0 and share a key; 86400 starts day 1,
    // giving 86400 - 28800 = 57600. -1 belongs to day -1, so the division must floor rather than
    // truncate. 1700000000 lies 80000 s into day 19675.
    for (Case c : {Case{0, -28800}, Case{86399, -28800}, Case{86400, 57600},
                   Case{-1, -86400 - 28800}, Case{1700000000, 19675 * 86400 - 28800}})
      EXPECT_EQ(TimeTool::GetTimeDate(c.time), c.key) << c.time;
    TimeTool::SetDeviceClockForTests(int64_t{86400 * 3 + 5} * kSecond);
    EXPECT_EQ(TimeTool::GetTimeDate(), 3 * 86400 - 28800);
  }
  // The block above ends first, so its zone override is gone before this one starts. With no zone
  // offset the key is simply the start of the UTC day.
  ScopedTz utc("UTC0");
  EXPECT_EQ(TimeTool::GetTimeDate(86399), 0);
  EXPECT_EQ(TimeTool::GetTimeDate(86400), 86400);
}

TEST_F(TimeToolTest, ClockTextsUseFullWidthColons) {
  struct Case {
    int32_t time;
    bool seconds;
    const char* text;
  };
  // With seconds, the hour part appears only from 3600 on: 65 gives 01：05, while 3725 = 3600 + 2 *
  // 60 + 5 gives 01：02：05. Without seconds the remainder is dropped, so 65 gives 01 and 40000
  // gives 11：06. Hours are padded to two digits but may grow wider, as 360000 shows.
  for (Case c :
       {Case{3725, true, "01：02：05"}, Case{65, false, "01"}, Case{40000, false, "11：06"},
        Case{40005, true, "11：06：45"}, Case{65, true, "01：05"}, Case{0, true, "00：00"},
        Case{599, false, "09"}, Case{600, true, "10：00"}, Case{3599, true, "59：59"},
        Case{3600, true, "01：00：00"}, Case{35999, true, "09：59：59"},
        Case{36000, false, "10：00"}, Case{360000, false, "100：00"}})
    EXPECT_EQ(TimeTool::showTimeStr(c.time, c.seconds), c.text) << c.time;
}

}  // namespace
