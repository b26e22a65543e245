#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/BaseEvent.h"
#include "ui/BaseScene.h"
#include "velmora/Image.h"
#include "velmora/Math.h"
#include "velmora/Node.h"
#include "velmora/Object.h"
#include "velmora/Text.h"

class AudioButton;
class GkBtn;
class SetDialog;
class ParticleTargetMove;

/// The home screen: the top bar (gold, level label, home and settings buttons), the paged
/// level grid, and the save clock. Start-up hands over to it with initData, which opens the
/// current level at once; the grid is reached through the home button.
class GameView : public BaseScene {
 public:
  /// Levels on one grid page.
  static constexpr int kPageSize = 20;
  /// Grid columns; five rows make a page.
  static constexpr int kColumns = 4;
  /// Template of one level button.
  static constexpr const char* kGkBtnTemplate = "prefab/scene/item/GkBtn";

  /// The top interface layer; holds every notice and the alert dialog.
  vm::Ref<vm::Node> topCanvas;
  /// The gold count.
  vm::Ref<vm::Text> txt_gold;
  /// The gold icon of the top bar.
  vm::Ref<vm::Image> img_gold;
  /// The top bar's group; moved down on long screens.
  vm::Ref<vm::Node> leftCtn;
  /// The background picture.
  vm::Ref<vm::Node> bg;
  /// The level label; its parent is the label panel.
  vm::Ref<vm::Text> txt_gk;
  /// Holds the 20 level buttons; its parent is the grid panel.
  vm::Ref<vm::Node> gkCtn;
  /// Shown in the level view, hidden on the grid.
  vm::Ref<vm::Node> gkCtn2;
  /// Page back.
  vm::Ref<AudioButton> btn_pre;
  /// Page forward.
  vm::Ref<AudioButton> btn_next;
  /// "N/M" between the arrows: the page on screen of all pages.
  vm::Ref<vm::Text> txt_page;
  /// Leaves the level for the grid; shown only in the level view.
  vm::Ref<AudioButton> btn_home;
  /// Opens the settings dialog; shown only in the level view.
  vm::Ref<AudioButton> btn_set;
  /// The settings dialog.
  vm::Ref<SetDialog> setDialog;
  /// Template of one homing-particle effect.
  std::string ptGameObj;
  /// Parent of the homing-particle effects.
  vm::Ref<vm::Node> particleCtn;
  /// Seconds counted by the save clock.
  float heartCount = 0;
  /// Period of the save clock, seconds.
  int heartTime = 60;
  /// Set once initData has run.
  bool initGame = false;
  /// Grid pages: ceil(total / 20).
  int pageTotal = 0;
  /// The grid page shown, 1-based.
  int curPage = 0;
  /// The 20 level buttons, row by row; created once.
  std::vector<vm::Ref<GkBtn>> gkBtnAry;
  /// Pool of homing-particle effects.
  std::vector<vm::Ref<ParticleTargetMove>> ptMoveAry;

  /// The home screen's gold icon, for components elsewhere.
  static vm::Ref<vm::Image> img_sgold;

  /// Screen creation, then the notice holder and the shared gold icon.
  void awake() override;
  /// Layout for the screen shape, event and button subscriptions, then the screen start.
  void start() override;
  /// The save clock.
  void update() override;
  /// Clears the ad's showing flag once the game has been handed over.
  void onApplicationPause(bool paused) override;
  /// True while a level is on screen (its home button is shown).
  bool isLevelShown() const;

  /// The hand-over from start-up: builds the grid and opens the current level.
  void initData();
  /// A homing-particle effect placed at world `pos`: a pooled idle one, else a new copy.
  ParticleTargetMove* getParticle(vm::Vec3 pos);

  /// Page back, down to page 1.
  void onClickPre();
  /// Page forward, up to pageTotal.
  void onClickNext();
  /// Back to the grid from the level view.
  void onClickHome();
  /// Opens the settings dialog.
  void onClickSet();

  /// The page of a level number (1-based, 20 a page).
  static int pageOf(int level);
  /// The colour code of level `n` with `maxSuccGK` m and the skipped list: 3 skipped, 2
  /// solved, 1 next or locked.
  static int colorFor(int n, int m, const std::vector<int32_t>& skipped);
  /// The text of the level label.
  static std::string levelLabel(int level);

 private:
  /// Layout for the screen's shape (the background on the bottom edge, the top bar below
  /// the notch on long screens).
  void adjustLayout();
  /// Music and sound effects as the save file has them.
  void applySavedSound();
  void subscribe();
  /// Creates the 20 buttons of the current page.
  void buildGrid();
  /// Gives every button of the current page its level's state.
  void refreshPage();
  /// The page arrows: faded and inert where there is no page to turn to.
  void refreshArrows();
  /// One button set to level n's state.
  void applyState(GkBtn& btn, int n);
  /// Enters the level view and shows the level screen with curGk.
  void openLevel();
  void showLabel();
  vm::Node* gridPanel() const;
  vm::Node* labelPanel() const;

  void onGoldFly(const EventMsg& msg);
  void onNextGame();
  void onTiaoGame();
  void onGoldUpdate();
  void onGotoHome();
  void onStartGame();
};
