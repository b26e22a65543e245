#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "core/ConfigManager.h"
#include "core/LocalManager.h"
#include "core/SaveBaseVo.h"
#include "core/SaveTimeVo.h"
#include "velmora/Image.h"
#include "velmora/Node.h"
#include "velmora/Object.h"

/// The single in-memory record of the player's progress and settings, plus the level screen's
/// prices. Change gold only through addGold and reduceGold; save explicitly after changes.
class GameManager {
 public:
  /// The singleton, created with its initial values on the first call.
  static GameManager& Instance();
  /// Test-only: destroys the singleton so that the next Instance() starts a fresh game (a new
  /// catalogue and save store reading the current settings). Nothing may hold pointers into
  /// the old one.
  static void ResetForTests();

  /// Turns on the status overlay's frame counter.
  bool isDebug = false;
  /// The level catalogue.
  ConfigManager configManager;
  /// The save store.
  LocalManager localManager;
  /// 1 once the player accepted the privacy terms.
  int32_t privacyAgree = 0;
  /// Daily sign-in rewards collected so far.
  int32_t linquDay = 0;
  /// Day key of the last sign-in.
  int32_t linquTime = 0;
  /// Background music: 1 on, 0 off.
  int32_t yinyue = 1;
  /// Sound effects: 1 on, 0 off.
  int32_t yinxiao = 1;
  /// Gold coins; change only through addGold and reduceGold.
  int64_t gold = 50;
  /// Index of the last tutorial hint shown.
  int32_t ydIndex = 0;
  /// Carried in the save; nothing reads or changes it.
  int32_t gkTime = 0;
  /// Carried in the save (as text); nothing reads or changes it.
  float gkBei = 1;
  /// Carried in the save; nothing reads or changes it.
  int32_t gkIndex = -1;
  /// Raised each time the offline-income video pays out.
  int32_t gkNum = 0;
  /// Heartbeat: time stamp last written to the time record.
  int32_t heartTime = 0;
  /// Heartbeat of the last offline-income or gold-gain collection.
  int32_t lixianTime = 0;
  /// Unused.
  int32_t totalGK = 100;
  /// Unused.
  int32_t startId = 1001;
  /// Current level number, 1-based.
  int32_t curGk = 1;
  /// Unused (the drag levels keep flags of their own).
  bool isDrag = false;
  /// The level screen's container for the level scene.
  vm::Ref<vm::Node> gameCtn;
  /// The level screen's world-space drag image.
  vm::Ref<vm::Node> dragSpr;
  /// The level screen's interface drag image.
  vm::Ref<vm::Image> dragImg;
  /// Levels skipped with gold and not solved since.
  std::vector<int32_t> gkStateAry;
  /// Unused.
  int32_t gktl = 3;
  /// Unused.
  int32_t tsNum = 0;
  /// Seconds needed to regenerate one stamina point.
  int32_t tlTime = 1800;
  /// Seconds already counted toward the next stamina point.
  int32_t tlTimeCount = 0;
  /// Current stamina points.
  int32_t tlNum = 0;
  /// Stamina cap.
  int32_t tlMax = 10;
  /// Price of a hint.
  int32_t tsGold = 25;
  /// Gold paid by a reward video on the level screen.
  int32_t gkGold = 25;
  /// Price of skipping a level.
  int32_t tiaoGold = 50;
  /// Highest level number passed or skipped.
  int32_t maxSuccGK = 0;
  /// Level for which a hint has been bought; -1 when none.
  int32_t useGoldGK = -1;
  /// Levels whose hint has been bought, in the order bought; saved, so a hint is paid once.
  std::vector<int32_t> tsGkAry;

  /// Whether the hint of level `gk` has been bought.
  bool hintBought(int32_t gk) const;
  /// Records the hint of level `gk` as bought (once). Does not save.
  void markHintBought(int32_t gk);

  /// gold += value, saturating at the int64 limits, then posts "gold_update". Does not save.
  void addGold(int64_t value);
  /// Spends `value` and posts "gold_update"; false, with nothing changed, when gold < value.
  bool reduceGold(int64_t value);
  /// The gold balance.
  int64_t getGold() const;

  /// A base record of the saved settings and progress fields (SaveField lists them).
  SaveBaseVo getSaveBaseVo() const;
  /// Copies a base record back; gkBei is read from its text.
  void parseBaseData(const SaveBaseVo& vo);
  /// A time record of the heartbeat and stamina.
  SaveTimeVo getSaveTimeVo() const;
  /// Restores stamina from a time record (none: full stamina), counting the regeneration
  /// since the record's heartbeat.
  void parseTimeData(const std::optional<SaveTimeVo>& vo);

  /// Every field and the catalogue size, for the script runner's dump.
  nlohmann::json toDumpJson() const;

 private:
  GameManager() = default;
  static std::unique_ptr<GameManager> instance;
};
