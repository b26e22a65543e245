#include "core/GameManager.h"

#include <algorithm>

#include "core/EventBus.h"
#include "core/GameEvent.h"
#include "core/TimeTool.h"

std::unique_ptr<GameManager> GameManager::instance;

GameManager& GameManager::Instance() {
  if (!instance) instance.reset(new GameManager());
  return *instance;
}

void GameManager::ResetForTests() { instance.reset(); }

void GameManager::addGold(int64_t value) {
  gold += value;
  EventBus::Instance().post(BaseEvent(GameEvent::Gold_update));
}

bool GameManager::reduceGold(int64_t value) {
  if (gold < value) return false;
  gold -= value;
  EventBus::Instance().post(BaseEvent(GameEvent::Gold_update));
  return true;
}

int64_t GameManager::getGold() const { return gold; }

SaveBaseVo GameManager::getSaveBaseVo() const {
  SaveBaseVo vo;
  vo.privacyAgree = privacyAgree;
  vo.linquDay = linquDay;
  vo.linquTime = linquTime;
  vo.yinxiao = yinxiao;
  vo.yinyue = yinyue;
  vo.gold = gold;
  vo.ydIndex = ydIndex;
  vo.gkTime = gkTime;
  vo.gkBei = SaveBaseVo::floatText(gkBei);
  vo.gkIndex = gkIndex;
  vo.gkNum = gkNum;
  vo.curGk = curGk;
  vo.maxSuccGK = maxSuccGK;
  return vo;
}

void GameManager::parseBaseData(const SaveBaseVo& vo) {
  privacyAgree = vo.privacyAgree;
  linquDay = vo.linquDay;
  linquTime = vo.linquTime;
  yinxiao = vo.yinxiao;
  yinyue = vo.yinyue;
  gold = vo.gold;
  ydIndex = vo.ydIndex;
  gkTime = vo.gkTime;
  // The store only hands over records whose text it has read as a float.
  if (auto bei = SaveBaseVo::parseFloatText(vo.gkBei)) gkBei = *bei;
  gkIndex = vo.gkIndex;
  gkNum = vo.gkNum;
  curGk = vo.curGk;
  maxSuccGK = vo.maxSuccGK;
}

SaveTimeVo GameManager::getSaveTimeVo() const {
  SaveTimeVo vo;
  vo.heartTime = heartTime;
  vo.tlNum = tlNum;
  vo.tlTimeCount = tlTimeCount;
  return vo;
}

namespace {
// The stamina rule is stated in 32-bit arithmetic that wraps; C++ signed overflow would not.
int32_t wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
}  // namespace

void GameManager::parseTimeData(const std::optional<SaveTimeVo>& vo) {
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

nlohmann::json GameManager::toDumpJson() const {
  nlohmann::json j;
  j["isDebug"] = isDebug;
  j["configManager"] = {{"gkTotalNum", configManager.getGKTotalNum()}};
  j["localManager"] = {{"GAMEJM_PATH", localManager.GAMEJM_PATH},
                       {"GAMEJM_TIME_PATH", localManager.GAMEJM_TIME_PATH},
                       {"saveStateAry", localManager.saveStateAry},
                       {"hasBaseRecord", localManager.savebaseVo.has_value()},
                       {"hasTimeRecord", localManager.saveTimeVo.has_value()}};
  j["privacyAgree"] = privacyAgree;
  j["linquDay"] = linquDay;
  j["linquTime"] = linquTime;
  j["yinyue"] = yinyue;
  j["yinxiao"] = yinxiao;
  j["gold"] = gold;
  j["ydIndex"] = ydIndex;
  j["gkTime"] = gkTime;
  j["gkBei"] = gkBei;
  j["gkIndex"] = gkIndex;
  j["gkNum"] = gkNum;
  j["heartTime"] = heartTime;
  j["lixianTime"] = lixianTime;
  j["totalGK"] = totalGK;
  j["startId"] = startId;
  j["curGk"] = curGk;
  j["isDrag"] = isDrag;
  j["gameCtn"] = nodeRef(gameCtn.get());
  j["dragSpr"] = nodeRef(dragSpr.get());
  j["dragImg"] = nodeRef(dragImg ? dragImg->node() : nullptr);
  j["gkStateAry"] = gkStateAry;
  j["gktl"] = gktl;
  j["tsNum"] = tsNum;
  j["tlTime"] = tlTime;
  j["tlTimeCount"] = tlTimeCount;
  j["tlNum"] = tlNum;
  j["tlMax"] = tlMax;
  j["tsGold"] = tsGold;
  j["gkGold"] = gkGold;
  j["tiaoGold"] = tiaoGold;
  j["maxSuccGK"] = maxSuccGK;
  j["useGoldGK"] = useGoldGK;
  j["gkTotalNum"] = configManager.getGKTotalNum();
  return j;
}
