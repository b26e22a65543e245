/*
 * Checks how the game state starts out, how the gold balance moves, how stamina regrows from a
 * stored time record, and how saved fields pass into records and back. The tests work on the
 * single GameManager instance and count on it starting with fresh values, such as 50 gold. The
 * round-trip tests take a record, call ResetForTests, fetch the instance again and feed the record
 * in, so the values compared must have come from the record. The stamina cases set the device
 * clock first, because parseTimeData measures the time since the heartbeat against it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "core/EventBus.h"
#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "core/SaveField.h"
#include "core/TimeTool.h"
#include "unit/core/CoreTestEnv.h"

namespace {

using coretest::CoreTest;

class GameManagerTest : public CoreTest {
 protected:
  int goldEvents = 0;
  // Gold updates carry no payload, so the listener expects a null message and only counts. It has
  // to be registered before the changes under test, since earlier posts are not counted.
  void countGoldEvents() {
    EventBus::Instance().addListener(GameEvent::Gold_update,
                                     {this, "count", [this](const EventMsg& m) {
                                        EXPECT_EQ(m, nullptr);
                                        ++goldEvents;
                                      }});
  }
};

TEST_F(GameManagerTest, AFreshGameHasTheInitialState) {
  GameManager& gm = GameManager::Instance();
  // Without a time record parseTimeData fills stamina up to tlMax, which is where the 10 expected
  // of tlNum comes from.
  gm.parseTimeData(std::nullopt);
  EXPECT_EQ(gm.getGold(), 50);
  EXPECT_EQ(gm.curGk, 1);
  EXPECT_EQ(gm.yinyue, 1);
  EXPECT_EQ(gm.yinxiao, 1);
  EXPECT_EQ(gm.privacyAgree, 0);
  EXPECT_EQ(gm.tlNum, 10);
  EXPECT_TRUE(gm.gkStateAry.empty());
  EXPECT_EQ(gm.maxSuccGK, 0);
  EXPECT_EQ(gm.useGoldGK, -1);
  EXPECT_EQ(gm.gkIndex, -1);
  EXPECT_FLOAT_EQ(gm.gkBei, 1.0f);
  EXPECT_EQ(gm.tsGold, 25);
  EXPECT_EQ(gm.gkGold, 25);
  EXPECT_EQ(gm.tiaoGold, 50);
  EXPECT_EQ(&gm, &GameManager::Instance());
  EXPECT_EQ(gm.configManager.getGKTotalNum(), 0);  // empty until its initData
}

TEST_F(GameManagerTest, AddGoldChangesWithoutBoundAndPostsTheUpdate) {
  GameManager& gm = GameManager::Instance();
  countGoldEvents();
  gm.addGold(25);
  EXPECT_EQ(gm.getGold(), 75);
  // addGold has no floor at zero: 75 - 100 leaves -25 and still posts the event. Refusing an
  // overdraft is left to reduceGold.
  gm.addGold(-100);
  EXPECT_EQ(gm.getGold(), -25);
  EXPECT_EQ(goldEvents, 2);
}

TEST_F(GameManagerTest, GoldSaturatesInsteadOfWrapping) {
  GameManager& gm = GameManager::Instance();
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  gm.gold = kMax;
  gm.addGold(gm.gkGold);  // a reward video on the largest balance
  EXPECT_EQ(gm.getGold(), kMax);
  // kMin + 5 - 10 would pass the lower end by 5, so the balance has to stop at kMin.
  gm.gold = kMin + 5;
  gm.addGold(-10);
  EXPECT_EQ(gm.getGold(), kMin);
  gm.gold = 0;
  // The magnitude of kMin is one more than kMax, so the amount cannot simply be negated and added.
  EXPECT_TRUE(gm.reduceGold(kMin));  // spending a negative amount is a gain, and saturates too
  EXPECT_EQ(gm.getGold(), kMax);
  gm.gold = 10;
  EXPECT_TRUE(gm.reduceGold(-kMax));
  EXPECT_EQ(gm.getGold(), kMax);
}

// The field table is the one list of saved fields: every record, the dump and the restore
// follow it, so a field with a distinct value survives the round trip under its own key.
TEST_F(GameManagerTest, EverySavedFieldOfTheTableRoundTrips) {
  GameManager& gm = GameManager::Instance();
  std::vector<std::string> baseKeys;
  // Values count up from 2 so that fields differ: before clamping, the 13 base fields take 2 to
  // 14, which leaves 15, 16 and 17 for the three time fields expected below.
  int32_t n = 2;
  for (const SaveField& f : SaveField::all()) {
    if (f.record == SaveField::Record::Base) baseKeys.push_back(f.key);
    // Clamped, because a value outside the field's own range would be corrected on reading and
    // could not come back equal.
    if (f.game32) gm.*f.game32 = static_cast<int32_t>(std::clamp<int64_t>(n, f.min, f.max));
    // The shift lifts the value above 32 bits (2 << 33 is 17179869184), so narrowing to int32_t
    // anywhere on the way would show.
    if (f.game64) gm.*f.game64 = int64_t{n} << 33;
    if (f.gameFloat) gm.*f.gameFloat = static_cast<float>(n) + 0.5f;
    ++n;
  }
  // The dump must be taken before the reset, which discards the values it records.
  nlohmann::json expected = gm.toDumpJson();
  SaveBaseVo base = gm.getSaveBaseVo();
  SaveTimeVo time = gm.getSaveTimeVo();
  std::vector<std::string> keys;
  // ordered_json keeps insertion order, so comparing the key lists also pins the record to the
  // order of the table.
  nlohmann::ordered_json baseJson = base.toJson();
  for (auto& [k, v] : baseJson.items()) keys.push_back(k);
  EXPECT_EQ(keys, baseKeys);
  EXPECT_EQ(keys.size(), 13u);
  EXPECT_EQ(time.toJson().dump(), "{\"heartTime\":15,\"tlNum\":16,\"tlTimeCount\":17}");

  GameManager::ResetForTests();
  GameManager& fresh = GameManager::Instance();
  fresh.parseBaseData(SaveBaseVo::fromJson(nlohmann::json::parse(base.toJson().dump())));
  nlohmann::json back = fresh.toDumpJson();
  // Only base fields are compared, since the time record is not fed back into the fresh instance.
  for (const SaveField& f : SaveField::of(SaveField::Record::Base))
    EXPECT_EQ(back[f.key], expected[f.key]) << f.key;
}

TEST_F(GameManagerTest, ReduceGoldSpendsOnlyWhatThereIs) {
  GameManager& gm = GameManager::Instance();
  countGoldEvents();
  // 51 exceeds the 50 available, so nothing changes and no event is posted. Spending exactly 50 is
  // allowed and leaves 0.
  EXPECT_FALSE(gm.reduceGold(51));
  EXPECT_EQ(gm.getGold(), 50);
  EXPECT_EQ(goldEvents, 0);
  EXPECT_TRUE(gm.reduceGold(50));
  EXPECT_EQ(gm.getGold(), 0);
  EXPECT_EQ(goldEvents, 1);
  EXPECT_FALSE(gm.reduceGold(1));
  EXPECT_EQ(goldEvents, 1);
}

// One restore: the stored points, the seconds already counted towards the next point and the
// seconds since the heartbeat, then the points and count expected. A negative elapsed puts the
// heartbeat in the future.
struct StaminaCase {
  const char* name;
  int32_t tlNum, tlTimeCount, elapsed;
  int32_t wantNum, wantCount;
};
// gtest prints a parameter through this overload, so a failure shows the case name instead of raw
// bytes.
void PrintTo(const StaminaCase& c, std::ostream* os) { *os << c.name; }

class StaminaRestore : public GameManagerTest, public ::testing::WithParamInterface<StaminaCase> {};

TEST_P(StaminaRestore, CountsRegenerationSinceTheHeartbeat) {
  const StaminaCase& c = GetParam();
  constexpr int64_t now = 1700000000;
  // The clock is set in microseconds, hence the factor, and it must be set before parseTimeData
  // runs.
  TimeTool::SetDeviceClockForTests(now * 1000000);
  GameManager& gm = GameManager::Instance();
  SaveTimeVo vo;
  vo.heartTime = static_cast<int32_t>(now - c.elapsed);
  vo.tlNum = c.tlNum;
  vo.tlTimeCount = c.tlTimeCount;
  gm.parseTimeData(vo);
  EXPECT_EQ(gm.tlNum, c.wantNum);
  EXPECT_EQ(gm.tlTimeCount, c.wantCount);
  EXPECT_EQ(gm.heartTime, vo.heartTime);
  // lixianTime takes the stored heartbeat, and heartTime keeps it too instead of moving on to the
  // current time.
  EXPECT_EQ(gm.lixianTime, vo.heartTime);
}

// A point takes 1800 seconds. In WorkedExample 6000 - 1800 leaves 4200, which holds two whole
// points, so 3 + 1 + 2 = 6. A stored count of 600 leaves 1200 to wait, so 1199 gains nothing and
// keeps the 600. With the clock set back, -5000 / 1800 truncates to -2 and gives 1, while -1000 /
// 1800 truncates to 0 and leaves 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, StaminaRestore,
    ::testing::Values(
        // 3 points and a heartbeat 100 minutes old: one from the partial point, two more.
        StaminaCase{"WorkedExample", 3, 0, 6000, 6, 0},
        StaminaCase{"ExactlyTheRestGainsOne", 3, 600, 1200, 4, 0},
        StaminaCase{"OneSecondShortGainsNothing", 3, 600, 1199, 3, 600},
        // The remainder after a gain is dropped, not carried.
        StaminaCase{"RemainderIsNotCarried", 3, 600, 1200 + 1799, 4, 0},
        StaminaCase{"CappedAtTheMaximum", 9, 0, 100000, 10, 0},
        StaminaCase{"AtTheCapKeepsTheStoredCount", 10, 700, 100000, 10, 700},
        StaminaCase{"AboveTheCapStaysAbove", 12, 500, 100000, 12, 500},
        // A clock set back gives a negative count, truncated toward zero.
        StaminaCase{"ClockSetBack", 3, 0, -5000, 1, 0},
        StaminaCase{"ClockSetBackLessThanAPoint", 3, 0, -1000, 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, NoTimeRecordMeansFullStaminaAndNothingElse) {
  GameManager& gm = GameManager::Instance();
  // Both values differ from the initial ones, so the checks below can tell "left alone" from
  // "reset".
  gm.heartTime = 123;
  gm.tlTimeCount = 45;
  gm.parseTimeData(std::nullopt);
  EXPECT_EQ(gm.tlNum, gm.tlMax);
  EXPECT_EQ(gm.heartTime, 123);
  EXPECT_EQ(gm.tlTimeCount, 45);
  EXPECT_EQ(gm.lixianTime, 0);
}

TEST_F(GameManagerTest, BaseRecordCarriesTheThirteenFieldsBothWays) {
  GameManager& gm = GameManager::Instance();
  gm.privacyAgree = 1;
  gm.linquDay = 3;
  // A negative time has to survive, and so does the gold below, which does not fit in 32 bits.
  gm.linquTime = -28800;
  gm.yinyue = 0;
  gm.yinxiao = 0;
  gm.gold = 9000000000LL;
  gm.ydIndex = 2;
  gm.gkTime = 17;
  gm.gkBei = 1.5f;
  gm.gkIndex = 4;
  gm.gkNum = 6;
  gm.curGk = 12;
  gm.maxSuccGK = 11;
  gm.heartTime = 99;  // not part of the base record
  SaveBaseVo vo = gm.getSaveBaseVo();
  EXPECT_EQ(vo.gkBei, "1.5");

  GameManager::ResetForTests();
  GameManager& fresh = GameManager::Instance();
  fresh.parseBaseData(vo);
  EXPECT_EQ(fresh.privacyAgree, 1);
  EXPECT_EQ(fresh.linquDay, 3);
  EXPECT_EQ(fresh.linquTime, -28800);
  EXPECT_EQ(fresh.yinyue, 0);
  EXPECT_EQ(fresh.yinxiao, 0);
  EXPECT_EQ(fresh.gold, 9000000000LL);
  EXPECT_EQ(fresh.ydIndex, 2);
  EXPECT_EQ(fresh.gkTime, 17);
  EXPECT_FLOAT_EQ(fresh.gkBei, 1.5f);
  EXPECT_EQ(fresh.gkIndex, 4);
  EXPECT_EQ(fresh.gkNum, 6);
  EXPECT_EQ(fresh.curGk, 12);
  EXPECT_EQ(fresh.maxSuccGK, 11);
  EXPECT_EQ(fresh.heartTime, 0);
}

TEST_F(GameManagerTest, GkBeiTextOfOneReadsAsOne) {
  SaveBaseVo vo = GameManager::Instance().getSaveBaseVo();
  ASSERT_EQ(vo.gkBei, "1");
  // Set to 7 so that the 1 checked below has to come from the record's text and not from the
  // initial value.
  GameManager::Instance().gkBei = 7;
  GameManager::Instance().parseBaseData(vo);
  EXPECT_FLOAT_EQ(GameManager::Instance().gkBei, 1.0f);
}

TEST_F(GameManagerTest, DumpHoldsEveryFieldAndTheCatalogueSize) {
  GameManager& gm = GameManager::Instance();
  gm.gkStateAry = {3, 7};
  gm.addGold(5);
  nlohmann::json dump = gm.toDumpJson();
  for (const char* key :
       {"isDebug", "configManager", "localManager", "privacyAgree", "linquDay",  "linquTime",
        "yinyue",  "yinxiao",       "gold",         "ydIndex",      "gkTime",    "gkBei",
        "gkIndex", "gkNum",         "heartTime",    "lixianTime",   "totalGK",   "startId",
        "curGk",   "isDrag",        "gameCtn",      "dragSpr",      "dragImg",   "gkStateAry",
        "gktl",    "tsNum",         "tlTime",       "tlTimeCount",  "tlNum",     "tlMax",
        "tsGold",  "gkGold",        "tiaoGold",     "maxSuccGK",    "useGoldGK", "gkTotalNum"})
    EXPECT_TRUE(dump.contains(key)) << key;
  EXPECT_EQ(dump["gold"], 55);
  EXPECT_EQ(dump["gkStateAry"], nlohmann::json({3, 7}));
  EXPECT_TRUE(dump["gameCtn"].is_null());
  EXPECT_EQ(dump["gkTotalNum"], 0);
}

}  // namespace
