#pragma once
// The real game booted headless on the packaged resources, except that every catalogue level
// is a probe level: a numbered page with one button that reports the level solved. The level
// screen's behaviour is then tested without depending on any puzzle.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/SaveBaseVo.h"
#include "support/GameBoot.h"
#include "velmora/Button.h"
#include "velmora/Component.h"
#include "velmora/Object.h"

class BattleView;

namespace playflow {

/// The level script of every probe level: a click on btn_win posts "tan_guo".
class PlayProbeLevel : public vm::Component {
 public:
  vm::Ref<vm::Button> btn_win;
  void start() override;
};

/// The packaged resources mirrored by symbolic links into a temporary folder, with each
/// catalogue level's template replaced by a probe level that shows its id.
class ProbeResources {
 public:
  ProbeResources();
  ~ProbeResources();
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

/// What the save file holds.
struct Saved {
  bool present = false;
  SaveBaseVo base;
  std::vector<int32_t> skipped;
  std::vector<int32_t> hints;
};

class PlayFlow : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Saves progress (with consent) as a previous run would, starts the game again and opens
  /// the current level with the start button.
  void enterLevel(const std::function<void(GameManager&)>& seed);
  /// Runs script lines on the game; fails the test when a line fails.
  void play(const std::string& script);
  void frames(int count) { game->frames(count); }
  void wait(float seconds) { game->frames(static_cast<int>(seconds * 60 + 0.5f)); }

  GameManager& gm() const { return GameManager::Instance(); }
  BattleView& view() const;
  /// The catalogue id of every live level copy under the level screen's container.
  std::vector<int> levelsOnScreen() const;
  /// The texts of the notices on screen.
  std::vector<std::string> notices() const;
  /// Whether the dialog with this node name is shown.
  bool dialogShown(const std::string& name) const;
  /// The save file as a fresh start would read it.
  Saved saved() const;
  /// Number of posts of `event` since SetUp.
  int posts(const std::string& event) const;
  /// Posts `event` with no data, as a level or a button would.
  static void post(const std::string& event);

  ProbeResources resources;
  std::unique_ptr<vmtest::GameBoot> game;
  /// Counts of watched events, kept across the restart of enterLevel.
  std::shared_ptr<std::map<std::string, int>> counts =
      std::make_shared<std::map<std::string, int>>();
  /// Events counted in `counts`.
  std::vector<std::string> watched = {"tan_guo", "tiao_game", "next_game", "gold_update"};
};

}  // namespace playflow
