/*
 * Keeps the running game's state in one object built on first use and moves it to and from the
 * save records. SaveField entries pair a record member with a game member by member pointer, so
 * both save directions of the base record and the dump follow one table. Gold changes store the
 * new balance before posting Gold_update, because listeners run inside the post and may read it.
 * Loading a time record also credits the stamina earned since its stamp.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <limits>

#include "core/EventBus.h"
#include "core/GameEvent.h"
#include "core/SaveField.h"
#include "core/TimeTool.h"

std::unique_ptr<GameManager> GameManager::instance;

GameManager& GameManager::Instance() {
  if (!instance) instance.reset(new GameManager());
  return *instance;
}

// The next Instance() call builds a new object, so references taken before this dangle.
void GameManager::ResetForTests() { instance.reset(); }

namespace {
// Gold never wraps: a huge balance plus a reward stays the largest balance there is.
int64_t saturatingAdd(int64_t a, int64_t b) {
  int64_t out = 0;
  if (!__builtin_add_overflow(a, b, &out)) return out;
  // Addition overflows only when both operands have the same sign, so the sign of b picks the
  // limit: the maximum plus 1 stays the maximum.
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}
}  // namespace

void GameManager::addGold(int64_t value) {
  gold = saturatingAdd(gold, value);
  EventBus::Instance().post(BaseEvent(GameEvent::Gold_update));
}

// A refusal changes nothing and posts nothing: with 30 gold, a price of 50 returns false and
// leaves 30.
bool GameManager::reduceGold(int64_t value) {
  if (gold < value) return false;
  // The smallest int64_t has no positive counterpart, so negating it would overflow; that case
  // goes straight to the maximum.
  gold = value == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max()
                                                      : saturatingAdd(gold, -value);
  EventBus::Instance().post(BaseEvent(GameEvent::Gold_update));
  return true;
}

int64_t GameManager::getGold() const { return gold; }

SaveBaseVo GameManager::getSaveBaseVo() const {
  SaveBaseVo vo;
  for (const SaveField& f : SaveField::of(SaveField::Record::Base)) {
    // An entry sets only the pointers of its own kind, and a set record pointer needs its game
    // pointer set too.
    if (f.base32) vo.*f.base32 = this->*f.game32;
    if (f.base64) vo.*f.base64 = this->*f.game64;
    if (f.baseText) vo.*f.baseText = SaveBaseVo::floatText(this->*f.gameFloat);
  }
  return vo;
}

void GameManager::parseBaseData(const SaveBaseVo& vo) {
  for (const SaveField& f : SaveField::of(SaveField::Record::Base)) {
    if (f.base32) this->*f.game32 = vo.*f.base32;
    if (f.base64) this->*f.game64 = vo.*f.base64;
    // The store only hands over records whose text it has read as a float.
    if (f.baseText)
      if (auto v = SaveBaseVo::parseFloatText(vo.*f.baseText)) this->*f.gameFloat = *v;
  }
}

SaveTimeVo GameManager::getSaveTimeVo() const {
  SaveTimeVo vo;
  // No pointer is tested here, so every Time entry must have both time32 and game32.
  for (const SaveField& f : SaveField::of(SaveField::Record::Time)) vo.*f.time32 = this->*f.game32;
  return vo;
}

namespace {
// The stamina rule is stated in 32-bit arithmetic that wraps; C++ signed overflow would not.
int32_t wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
}  // namespace

void GameManager::parseTimeData(const std::optional<SaveTimeVo>& vo) {
  // Without a record, stamina starts full and the other time members keep their values.
  if (!vo) {
    tlNum = tlMax;
    return;
  }
  heartTime = vo->heartTime;
  tlNum = vo->tlNum;
  tlTimeCount = vo->tlTimeCount;
  lixianTime = vo->heartTime;
  if (tlNum >= tlMax) return;  // a stored value above the cap stays above it

  int32_t elapsed = wrap32(int64_t{TimeTool::GetTimeStamp()} - heartTime);
  // tlTimeCount is progress already made towards the next point, so the first point costs only the
  // rest. With tlTime 300, tlTimeCount 100 and 850 elapsed, the first takes 200 and the remaining
  // 650 give 2 more.
  int32_t toNext = wrap32(int64_t{tlTime} - tlTimeCount);
  if (elapsed >= toNext) {
    tlNum = wrap32(int64_t{tlNum} + 1);
    elapsed = wrap32(int64_t{elapsed} - toNext);
    tlTimeCount = 0;
  }
  // Truncates toward zero, so a clock set back gives no points (or a negative count).
  int32_t extra = tlTime != 0 ? elapsed / tlTime : 0;
  tlNum = std::min(tlMax, wrap32(int64_t{tlNum} + extra));
}

namespace {
nlohmann::json nodeRef(const vm::Node* n) {
  return n ? nlohmann::json(n->path()) : nlohmann::json();
}
}  // namespace

bool GameManager::hintBought(int32_t gk) const {
  return std::find(tsGkAry.begin(), tsGkAry.end(), gk) != tsGkAry.end();
}

void GameManager::markHintBought(int32_t gk) {
  if (!hintBought(gk)) tsGkAry.push_back(gk);
}

nlohmann::json GameManager::toDumpJson() const {
  nlohmann::json j;
  j["isDebug"] = isDebug;
  j["configManager"] = {{"gkTotalNum", configManager.getGKTotalNum()}};
  j["localManager"] = {{"GAMEJM_PATH", localManager.GAMEJM_PATH},
                       {"GAMEJM_TIME_PATH", localManager.GAMEJM_TIME_PATH},
                       {"saveStateAry", localManager.saveStateAry},
                       {"hasBaseRecord", localManager.savebaseVo.has_value()},
                       {"hasTimeRecord", localManager.saveTimeVo.has_value()}};
  for (const SaveField& f : SaveField::all()) {
    // Later assignments in this function win if a table key has the same name.
    if (f.game32) j[f.key] = this->*f.game32;
    if (f.game64) j[f.key] = this->*f.game64;
    if (f.gameFloat) j[f.key] = this->*f.gameFloat;
  }
  j["lixianTime"] = lixianTime;
  j["totalGK"] = totalGK;
  j["startId"] = startId;
  j["isDrag"] = isDrag;
  j["gameCtn"] = nodeRef(gameCtn.get());
  j["dragSpr"] = nodeRef(dragSpr.get());
  j["dragImg"] = nodeRef(dragImg ? dragImg->node() : nullptr);
  j["gkStateAry"] = gkStateAry;
  j["gktl"] = gktl;
  j["tsNum"] = tsNum;
  j["tlTime"] = tlTime;
  j["tlMax"] = tlMax;
  j["tsGold"] = tsGold;
  j["gkGold"] = gkGold;
  j["tiaoGold"] = tiaoGold;
  j["useGoldGK"] = useGoldGK;
  j["tsGkAry"] = tsGkAry;
  j["gkTotalNum"] = configManager.getGKTotalNum();
  return j;
}
