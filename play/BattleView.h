#pragma once
#include <any>
#include <memory>

#include "core/BaseEvent.h"
#include "levels/LevelHost.h"
#include "levels/LevelMotion.h"
#include "ui/BaseScene.h"
#include "velmora/Image.h"
#include "velmora/Node.h"
#include "velmora/Object.h"
#include "velmora/SpriteRenderer.h"
#include "velmora/Text.h"

class AudioButton;
class GuoguanDialog;
class TishiDialog;
class TongguanDialog;
class MotionKeyLegend;
class SucDialog;
class FailDialog;
class FailGkCtn;

/// The level screen: plays catalogue entry GameManager.curGk in its level area, shows its
/// title, and offers the hint, reward-video and skip buttons. A solved level ("tan_guo") is
/// blocked by img_zd and, 1.5 s later, the pass dialog opens and records the pass.
class BattleView : public BaseScene, public LevelHost {
 public:
  /// Load path prefix of the level templates; the level id follows.
  static constexpr const char* kLevelPrefix = "prefab/scene/gk/GK";
  /// Seconds between a solved level and the pass dialog.
  static constexpr float kPassDelay = 1.5f;
  /// The level area's size in layout units; level templates are authored for it.
  static constexpr float kAreaWidth = 750;
  static constexpr float kAreaHeight = 1000;

  /// Container of the level copy (fills the level area).
  vm::Ref<vm::Node> gameCtn;
  /// Handed to the game state on creation; no level reads it.
  vm::Ref<vm::SpriteRenderer> dragSpr;
  /// Handed to the game state on creation; no level reads it.
  vm::Ref<vm::Image> dragImg;
  /// The level's title.
  vm::Ref<vm::Text> txt_title;
  /// The blocking overlay over the level area: shown from a success until the next load.
  vm::Ref<vm::Image> img_zd;
  /// Hint, reward video, skip. They do not answer while a solved level waits for its dialog.
  vm::Ref<AudioButton> btn_ts;
  vm::Ref<AudioButton> btn_gk;
  vm::Ref<AudioButton> btn_tiao;
  /// The price labels of the three buttons, written from the game state's prices.
  vm::Ref<vm::Text> txt_tsGold;
  vm::Ref<vm::Text> txt_gkGold;
  vm::Ref<vm::Text> txt_tiaoGold;
  /// The pass dialog.
  vm::Ref<GuoguanDialog> guoguanDialog;
  /// The hint dialog.
  vm::Ref<TishiDialog> tishiDialog;
  /// The ending, shown instead of a next level once the last one is passed.
  vm::Ref<TongguanDialog> tongguanDialog;
  /// The desktop key legend of motion levels.
  vm::Ref<MotionKeyLegend> motionLegend;
  /// Panels of the template that no flow of the game opens.
  vm::Ref<SucDialog> sucDialog;
  vm::Ref<FailDialog> failDialog;
  vm::Ref<FailGkCtn> failGkCtn;
  /// The current level copy; null when none.
  vm::Ref<vm::Node> preGK;
  /// The top bar's gold icon (the home screen's), which a level may borrow as its coin; null
  /// when no top bar is there. Set by the screen that opens this one.
  vm::Ref<vm::Image> topBarGold;

  /// Screen creation, then gameCtn, dragImg and dragSpr go to the game state.
  void awake() override;
  /// Layout, subscriptions and buttons, initData, then the screen start (initParam).
  void start() override;
  /// Posts "next_game": every show loads curGk afresh.
  void initParam(std::shared_ptr<ParamVo> vo) override;
  /// Destroys the level copy.
  void disableParam(std::shared_ptr<ParamVo> vo) override;

  /// First load: hides the overlay, shows the title and creates the level copy of curGk.
  void initData();

  /// Loads curGk ("next_game"); past the last level the ending shows instead.
  void loadCurrentLevel();
  /// A level reported success ("tan_guo"): the overlay now, the pass dialog after 1.5 s.
  void onSuccess();
  /// The hint button: free again once paid on this level, else 25 gold.
  void onClickTs();
  /// The reward-video button.
  void onClickGk();
  /// The skip button: asks, then 50 gold for the next level.
  void onClickTiao();
  /// The confirmed skip: spends the gold and loads the next level (the checks run again, as
  /// the level may have been solved while the question was open).
  void tiaoGame();
  /// The question asked before a skip spends gold.
  static std::string skipQuestion(int32_t price);
  /// True from a level's success until the pass is recorded: hint, video and skip are off.
  bool passPending() const { return passGk_ != -1; }
  /// The queued reward-video payout (main thread).
  void payVideo(const std::any& payload);
  /// Shows the reward notice once no video covers the screen any more.
  void showHeldNotice();
  void update() override;
  /// A reward notice waiting for the video to close; empty when none.
  std::string heldNotice;

  vm::Image* lendTopBarGold(LevelScript& level) override;
  void giveBackTopBarGold(LevelScript& level) override;

  /// The load path of the level template of catalogue id `id`.
  static std::string levelPath(int id);
  /// Has the pictures of level number `gk` made ahead (nothing when there is no such level),
  /// so its first frame finds them ready.
  void prefetchLevel(int32_t gk);

 private:
  void subscribe();
  void wireButtons();
  /// Keeps the level area between the title bar and the button bar, shrunk to fit on short
  /// screens, and moves the title bar below the notch on long ones like the home top bar.
  void layoutLevelArea();
  /// Creates the copy of catalogue entry curGk under gameCtn and shows its title.
  void createLevel();
  /// What the current level copy reads from the motion sensor.
  LevelMotion levelMotion() const;
  void destroyLevel();
  void setZdShown(bool shown);
  /// Whether a skip can be paid now; shows the notice of why not.
  bool canSkip();
  /// Hint, video and skip stop answering, and look it, while a solve waits for its dialog.
  void setButtonsInert(bool inert);
  /// The wait is over (or the screen is left): the pass of the solved level is recorded,
  /// with the dialog when the screen is still shown.
  void finishPass(bool showDialog);
  /// The hint button's price label: the price, or that the hint is already paid.
  void refreshTsPrice();
  bool zdShown() const;
  /// Shows the top bar's gold icon again, whoever borrowed it (or none).
  void restoreTopBarGold();

  void onGotoHome();
  void onResetGame();
  void onAdJl(const EventMsg& msg);
  void onNextGame();
  void onTanGuo();

  /// The level copy's script that has the top bar's gold icon.
  vm::Ref<vm::Component> goldBorrower_;
  /// The level solved and waiting for its pass dialog; -1 when none.
  int32_t passGk_ = -1;
  int32_t shownLevelId_ = 0;  // catalogue id of the level copy on screen; 0 when none
  /// The routine that opens the pass dialog; 0 when none runs.
  int passRoutine_ = 0;
};
