/*
 * Runs the home screen: a paged grid of level buttons and the bars around an open level. start
 * lays the screen out and connects events, buttons and swipes to handlers; initData then clamps
 * the saved level, builds one page of buttons and opens the level. Later page turns only rewrite
 * those same buttons. Grid and level take turns: onClickHome shows the grid, onStartGame the
 * level. Progress is kept in gameManager, so the handlers read it afresh each time, while curPage
 * and pageTotal belong to this screen.
 */
#include "home/GameView.h"

#include <algorithm>
#include <cmath>

#include "core/EventBus.h"
#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "core/GameTool.h"
#include "core/ParamVo.h"
#include "core/TimeTool.h"
#include "home/BottomAnchor.h"
#include "home/GkBtn.h"
#include "home/PageSwipe.h"
#include "home/SetDialog.h"
#include "play/BattleView.h"
#include "services/ADTool.h"
#include "ui/AudioButton.h"
#include "ui/AudioMgr.h"
#include "ui/SceneTool.h"
#include "ui/effects/ParticleTargetMove.h"
#include "velmora/CanvasGroup.h"
#include "velmora/Log.h"
#include "velmora/Template.h"
#include "velmora/Time.h"
#include "velmora/TypeRegistry.h"

// Set from img_gold in awake, so code without a GameView at hand can reach the icon; it is not set
// before then.
vm::Ref<vm::Image> GameView::img_sgold;

VM_REGISTER(GameView) {
  t.base("BaseScene");
  t.field("topCanvas", &GameView::topCanvas);
  t.field("txt_gold", &GameView::txt_gold);
  t.field("img_gold", &GameView::img_gold);
  t.field("leftCtn", &GameView::leftCtn);
  t.field("bg", &GameView::bg);
  t.field("txt_gk", &GameView::txt_gk);
  t.field("gkCtn", &GameView::gkCtn);
  t.field("gkCtn2", &GameView::gkCtn2);
  t.field("btn_pre", &GameView::btn_pre);
  t.field("btn_next", &GameView::btn_next);
  t.field("txt_page", &GameView::txt_page);
  t.field("btn_home", &GameView::btn_home);
  t.field("btn_set", &GameView::btn_set);
  t.field("setDialog", &GameView::setDialog);
  t.field("ptGameObj", &GameView::ptGameObj);
  t.field("particleCtn", &GameView::particleCtn);
  t.field("heartTime", &GameView::heartTime);
  // Filled by the script; listed so that scripts can reach a button (field:GameView.gkBtnAry[i]).
  t.field("gkBtnAry", &GameView::gkBtnAry).optional();
  t.method("initData", &GameView::initData);
  t.method("onClickPre", &GameView::onClickPre);
  t.method("onClickNext", &GameView::onClickNext);
  t.method("onClickHome", &GameView::onClickHome);
  t.method("onClickSet", &GameView::onClickSet);
}

namespace {

// How faint a page arrow is at the first or last page.
constexpr float kClosedArrowAlpha = 0.35f;

void setShown(vm::Node* node, bool shown) {
  if (node) node->setActive(shown);
}

// For references to components: switches the node the component sits on. An empty reference is
// ignored, so callers need no check of their own.
template <class T>
void setShown(const vm::Ref<T>& ref, bool shown) {
  if (T* c = ref.get()) setShown(c->node(), shown);
}

}  // namespace

// Pages count from 1. The cast to float keeps the division from dropping the fraction before ceil:
// level kPageSize is still on page 1, level kPageSize + 1 is on page 2, and 0 gives page 0.
int GameView::pageOf(int level) {
  return static_cast<int>(std::ceil(static_cast<float>(level) / kPageSize));
}

// The test against m comes first, so a skipped level counts only up to m. With m = 5 and skipped =
// {3}, level 3 is red, 4 is green and 6 is white.
int GameView::colorFor(int n, int m, const std::vector<int32_t>& skipped) {
  if (n > m) return GkBtn::kWhite;
  bool wasSkipped = std::find(skipped.begin(), skipped.end(), n) != skipped.end();
  return wasSkipped ? GkBtn::kRed : GkBtn::kGreen;
}

std::string GameView::levelLabel(int level) { return "第" + std::to_string(level) + "关"; }

void GameView::awake() {
  BaseScene::awake();
  SceneTool::promptPar = topCanvas.get();
  img_sgold = img_gold.get();
}

void GameView::start() {
  adjustLayout();
  subscribe();
  applySavedSound();
  BaseScene::start();
}

void GameView::applySavedSound() {
  // The switches saved in an earlier run hold from the first frame, not only once the
  // settings dialog has been used.
  if (AudioMgr* mgr = AudioMgr::instance.get()) mgr->isPlaySound = gameManager->yinxiao == 1;
  if (gameManager->yinyue == 1) SetDialog::loopAudio(this);
}

void GameView::adjustLayout() {
  if (bg) BottomAnchor::restOnBottomEdge(*bg);
  // Long screens only: the container moves down by the top inset plus 20, so a top of 44 gives y =
  // -64.
  if (leftCtn && GameTool::isLongSceen())
    leftCtn->setAnchoredPosition({0, -static_cast<float>(GameTool::top + 20)});
}

void GameView::subscribe() {
  EventBus& bus = EventBus::Instance();
  bus.addListener(GameEvent::Gold_fly, EventBus::Listener(this, &GameView::onGoldFly));
  bus.addListener(GameEvent::Next_game, EventBus::Listener(this, &GameView::onNextGame));
  bus.addListener(GameEvent::Tiao_game, EventBus::Listener(this, &GameView::onTiaoGame));
  bus.addListener(GameEvent::Gold_update, EventBus::Listener(this, &GameView::onGoldUpdate));
  bus.addListener(GameEvent::Goto_home, EventBus::Listener(this, &GameView::onGotoHome));
  bus.addListener(GameEvent::Start_game, EventBus::Listener(this, &GameView::onStartGame));
  bus.addListener(GameEvent::Show_grid, EventBus::Listener(this, &GameView::onClickHome));

  // The buttons belong to this screen's scene and go with it, so the listeners may hold it.
  auto onClick = [this](const vm::Ref<AudioButton>& button, void (GameView::*handler)()) {
    if (AudioButton* b = button.get())
      b->onClick.addListener([this, handler](const vm::Args&) { (this->*handler)(); });
  };
  onClick(btn_pre, &GameView::onClickPre);
  onClick(btn_next, &GameView::onClickNext);
  onClick(btn_home, &GameView::onClickHome);
  onClick(btn_set, &GameView::onClickSet);
  // The grid's panel turns pages by a swipe as well as by the arrows.
  vm::Node* panel = gkCtn ? gkCtn->parent() : nullptr;
  // Optional: a panel without PageSwipe still turns pages by the arrows. A swipe to the left goes
  // forward, as if pulling the next page in.
  if (PageSwipe* swipe = panel ? panel->getComponent<PageSwipe>() : nullptr) {
    swipe->swipeLeft.addListener([this](const vm::Args&) { onClickNext(); });
    swipe->swipeRight.addListener([this](const vm::Args&) { onClickPre(); });
  }
}

// Counts frame time up to heartTime seconds, then starts again from 0, not from the remainder, so
// a beat comes slightly later than heartTime. The time stamp in gameManager is renewed even
// without consent; only the saving is held back.
void GameView::update() {
  heartCount += vm::Time::deltaTime();
  if (heartCount < static_cast<float>(heartTime)) return;
  heartCount = 0;
  gameManager->heartTime = TimeTool::GetTimeStamp();
  if (gameManager->privacyAgree != 1) return;  // nothing is kept before consent
  localManager->saveTimeData();
  localManager->writeTimeData();
}

// The flag is cleared on pausing and on resuming alike, since the parameter is not looked at.
void GameView::onApplicationPause(bool) {
  if (initGame && ADTool::isShowAD) ADTool::isShowAD = false;
}

vm::Node* GameView::gridPanel() const { return gkCtn ? gkCtn->parent() : nullptr; }

vm::Node* GameView::labelPanel() const { return txt_gk ? txt_gk->node()->parent() : nullptr; }

void GameView::showLabel() {
  setShown(labelPanel(), true);
  if (txt_gk) txt_gk->text = levelLabel(gameManager->curGk);
}

void GameView::initData() {
  initGame = true;
  int total = configManager->getGKTotalNum();
  // The only place a level number left past the end by passing the last level comes back.
  if (gameManager->curGk > total) gameManager->curGk = total;
  // Must follow the clamp above, as curGk chooses the page to build. With 100 levels and a saved
  // 101, curGk is 100 by now and the grid opens on the last page.
  buildGrid();
  onGoldUpdate();
  setShown(gridPanel(), false);
  showLabel();
  openLevel();
}

void GameView::openLevel() {
  SceneTool::showScene(SceneTool::BattleView, std::make_shared<ParamVo>(gameManager->curGk));
  // Levels start after this frame, so the level screen knows the top bar before any asks.
  auto it = SceneTool::sceneMap.find(SceneTool::BattleView);
  if (it == SceneTool::sceneMap.end()) return;
  if (auto* battle = dynamic_cast<BattleView*>(it->second.get()))
    battle->topBarGold = img_gold.get();
}

// Creates the buttons row by row, so index i in gkBtnAry is the tile i places after the page's
// first level. refreshPage relies on that order.
void GameView::buildGrid() {
  curPage = pageOf(gameManager->curGk);
  pageTotal = pageOf(configManager->getGKTotalNum());
  if (!gkCtn) return;
  for (int r = 0; r < kPageSize / kColumns; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      vm::Node* copy = vm::Templates::instantiate(kGkBtnTemplate, gkCtn.get());
      GkBtn* btn = copy ? copy->getComponent<GkBtn>() : nullptr;
      if (!btn) {
        vm::Log::error(std::string("home screen: ") + kGkBtnTemplate + " has no GkBtn");
        return;
      }
      // Measured from the first tile at (-255, 250): 170 to the right per column, 100 down per
      // row. Row 1, column 2 lands at (85, 150).
      copy->setAnchoredPosition({-255.0f + 170.0f * c, 250.0f - 100.0f * r});
      applyState(*btn, (curPage - 1) * kPageSize + kColumns * r + c + 1);
      gkBtnAry.emplace_back(btn);
    }
  }
  if (txt_page) txt_page->text = std::to_string(curPage) + "/" + std::to_string(pageTotal);
  refreshArrows();
}

void GameView::refreshArrows() {
  // An arrow with no page behind it looks off and does nothing.
  for (auto [ref, open] :
       {std::pair{&btn_pre, curPage > 1}, std::pair{&btn_next, curPage < pageTotal}}) {
    AudioButton* arrow = ref->get();
    if (!arrow) continue;
    arrow->interactable = open;
    vm::CanvasGroup* group = arrow->node()->getComponent<vm::CanvasGroup>();
    // Added on the first refresh if the template has none, and found again on later ones.
    if (!group) group = arrow->node()->addComponent<vm::CanvasGroup>();
    group->alpha = open ? 1.0f : kClosedArrowAlpha;
  }
}

// The level after the highest passed one is open too. With maxSuccGK = 5, tiles 1 to 6 show their
// number and 7 is locked; 6 is white because it is not passed yet.
void GameView::applyState(GkBtn& btn, int n) {
  int m = gameManager->maxSuccGK;
  btn.tileGk = n;
  if (n <= m + 1)
    btn.setCont(n);
  else
    btn.setLock();
  btn.changeColor(colorFor(n, m, gameManager->gkStateAry));
}

void GameView::refreshPage() {
  if (txt_page) txt_page->text = std::to_string(curPage) + "/" + std::to_string(pageTotal);
  refreshArrows();
  int first = (curPage - 1) * kPageSize + 1;
  for (int n = first; n < first + kPageSize; ++n) {
    size_t i = static_cast<size_t>(n - first);
    // The grid may hold fewer buttons than a page when buildGrid gave up early.
    if (i >= gkBtnAry.size()) return;
    if (GkBtn* btn = gkBtnAry[i].get()) applyState(*btn, n);
  }
}

void GameView::onClickPre() {
  // Needed although the arrow is switched off on page 1: a swipe calls this as well. onClickNext
  // guards the last page for the same reason.
  if (curPage < 2) return;
  --curPage;
  refreshPage();
}

void GameView::onClickNext() {
  if (curPage >= pageTotal) return;
  ++curPage;
  refreshPage();
}

void GameView::onClickHome() {
  setShown(btn_home, false);
  setShown(btn_set, false);
  SceneTool::hideScene(SceneTool::BattleView);
  setShown(labelPanel(), true);
  setShown(gridPanel(), true);
  setShown(gkCtn2.get(), false);
  // Stays on the page last viewed, but reads the progress again, so levels passed or skipped in
  // the meantime get their new look.
  refreshPage();
  // The grid shows for a while: the current level's pictures are made meanwhile.
  auto it = SceneTool::sceneMap.find(SceneTool::BattleView);
  if (it == SceneTool::sceneMap.end()) return;
  if (auto* battle = dynamic_cast<BattleView*>(it->second.get()))
    battle->prefetchLevel(gameManager->curGk);
}

// True only while the home button is on and the level scene is showing. BackKey asks this before
// it calls onClickHome, so the key does nothing on the grid.
bool GameView::isLevelShown() const {
  AudioButton* home = btn_home.get();
  return home && home->node()->activeSelf() && SceneTool::isViewShow(SceneTool::BattleView);
}

void GameView::onClickSet() {
  if (setDialog) setDialog->show(true);
}

// The reverse of onClickHome. curGk must already name the chosen level, because both the label and
// openLevel read it.
void GameView::onStartGame() {
  gameManager->useGoldGK = -1;
  setShown(btn_home, true);
  setShown(btn_set, true);
  setShown(gridPanel(), false);
  setShown(gkCtn2.get(), true);
  showLabel();
  openLevel();
}

void GameView::onGoldFly(const EventMsg&) {}

void GameView::onNextGame() {
  // Passing the last level leaves curGk one too high, for example 101 of 100. The label then keeps
  // the last real level.
  if (gameManager->curGk > configManager->getGKTotalNum()) return;
  if (txt_gk) txt_gk->text = levelLabel(gameManager->curGk);
  gameManager->useGoldGK = -1;
}

void GameView::onTiaoGame() {
  if (txt_gk) txt_gk->text = levelLabel(gameManager->curGk);
  gameManager->useGoldGK = -1;
}

void GameView::onGoldUpdate() {
  if (txt_gold) txt_gold->text = std::to_string(gameManager->getGold());
}

void GameView::onGotoHome() { showUI(); }

// Takes an effect from the pool, newest first, if its node is inactive; otherwise makes one and
// adds it. An effect becomes reusable once its node is switched off, so the pool grows only when
// all the others are busy. Returns null if the template yields no ParticleTargetMove, so callers
// must check.
ParticleTargetMove* GameView::getParticle(vm::Vec3 pos) {
  ParticleTargetMove* effect = nullptr;
  for (auto it = ptMoveAry.rbegin(); it != ptMoveAry.rend() && !effect; ++it)
    if (ParticleTargetMove* pooled = it->get(); pooled && !pooled->node()->activeSelf())
      effect = pooled;
  if (!effect) {
    vm::Node* copy = vm::Templates::instantiate(ptGameObj, particleCtn.get());
    effect = copy ? copy->getComponent<ParticleTargetMove>() : nullptr;
    if (!effect) {
      vm::Log::error("home screen: the particle template \"" + ptGameObj +
                     "\" has no ParticleTargetMove");
      return nullptr;
    }
    ptMoveAry.emplace_back(effect);
  }
  effect->node()->setActive(true);
  effect->node()->setWorldPosition(pos.xy());
  return effect;
}
