#include "play/BattleView.h"

#include <algorithm>
#include <string>

#include "core/EventBus.h"
#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "core/GameTool.h"
#include "core/MainThreadTaskQueue.h"
#include "levels/LevelScript.h"
#include "levels/LevelTool.h"
#include "play/FailDialog.h"
#include "play/FailGkCtn.h"
#include "play/GuoguanDialog.h"
#include "play/MotionKeyLegend.h"
#include "play/MotionKeys.h"
#include "play/SucDialog.h"
#include "play/TishiDialog.h"
#include "play/TongguanDialog.h"
#include "services/ADTool.h"
#include "ui/AudioButton.h"
#include "ui/SceneTool.h"
#include "ui/TimerDelay.h"
#include "velmora/CanvasGroup.h"
#include "velmora/Log.h"
#include "velmora/PictureCache.h"
#include "velmora/Template.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(BattleView) {
  t.base("BaseScene");
  t.field("gameCtn", &BattleView::gameCtn);
  t.field("dragSpr", &BattleView::dragSpr);
  t.field("dragImg", &BattleView::dragImg);
  t.field("txt_title", &BattleView::txt_title);
  t.field("img_zd", &BattleView::img_zd);
  t.field("btn_ts", &BattleView::btn_ts);
  t.field("btn_gk", &BattleView::btn_gk);
  t.field("btn_tiao", &BattleView::btn_tiao);
  t.field("txt_tsGold", &BattleView::txt_tsGold);
  t.field("txt_gkGold", &BattleView::txt_gkGold);
  t.field("txt_tiaoGold", &BattleView::txt_tiaoGold);
  t.field("guoguanDialog", &BattleView::guoguanDialog);
  t.field("tishiDialog", &BattleView::tishiDialog);
  t.field("tongguanDialog", &BattleView::tongguanDialog);
  t.field("motionLegend", &BattleView::motionLegend);
  t.field("sucDialog", &BattleView::sucDialog);
  t.field("failDialog", &BattleView::failDialog);
  t.field("failGkCtn", &BattleView::failGkCtn);
  t.method("onClickTs", &BattleView::onClickTs);
  t.method("onClickGk", &BattleView::onClickGk);
  t.method("onClickTiao", &BattleView::onClickTiao);
}

namespace {

constexpr const char* kNoGold = "金币不够";
constexpr const char* kNoMoreLevels = "后续关卡正在更新中";
// The hint button's label once the hint of the level is paid: it opens for free.
constexpr const char* kHintPaid = "已解锁";
// How faint the hint, video and skip buttons are while they do not answer.
constexpr float kInertAlpha = 0.45f;

// The notice of a payout: "获得" + amount + "金币".
std::string goldNotice(int64_t amount) { return "获得" + std::to_string(amount) + "金币"; }

// Vertical edges of a child whose two anchors share one height, in its parent's centred
// coordinates (the layout units the panel uses).
struct Span {
  float bottom = 0;
  float top = 0;
};

Span verticalSpan(const vm::Node& node, float parentHeight) {
  const vm::RectLayout& r = node.rect();
  float pivotY = parentHeight * (r.anchorMin.y - 0.5f) + r.anchoredPosition.y;
  float height = node.size().y;
  float bottom = pivotY - r.pivot.y * height;
  return {bottom, bottom + height};
}

}  // namespace

std::string BattleView::levelPath(int id) { return kLevelPrefix + std::to_string(id); }

void BattleView::awake() {
  BaseScene::awake();
  gameManager->gameCtn = gameCtn.get();
  gameManager->dragImg = dragImg.get();
  gameManager->dragSpr = dragSpr ? dragSpr->node() : nullptr;
  // The prices live in the game state; the labels follow them rather than the template.
  if (txt_tsGold) txt_tsGold->text = std::to_string(gameManager->tsGold) + " 金币";
  if (txt_gkGold) txt_gkGold->text = "+" + std::to_string(gameManager->gkGold) + " 金币";
  if (txt_tiaoGold) txt_tiaoGold->text = std::to_string(gameManager->tiaoGold) + " 金币";
}

void BattleView::start() {
  layoutLevelArea();
  // The pass dialog starts awake at its designed place so that hiding it before its first
  // show keeps that place; take it off the screen before anything is drawn.
  if (GuoguanDialog* pass = guoguanDialog.get(); pass && !pass->isShow) pass->hide(false);
  subscribe();
  wireButtons();
  initData();
  BaseScene::start();
}

void BattleView::layoutLevelArea() {
  vm::Node* panelNode = panel();
  vm::Node* area = gameCtn ? gameCtn->parent() : nullptr;
  vm::Node* titleBar = txt_title ? txt_title->node()->parent() : nullptr;
  vm::Node* buttonBar = btn_ts ? btn_ts->node()->parent() : nullptr;
  if (!panelNode || !area || !titleBar || !buttonBar || area == panelNode) return;
  float height = panelNode->size().y;
  if (GameTool::isLongSceen()) {
    vm::Vec2 pos = titleBar->anchoredPosition();
    titleBar->setAnchoredPosition({pos.x, pos.y - static_cast<float>(GameTool::top + 20)});
  }
  float top = verticalSpan(*titleBar, height).bottom;
  float bottom = verticalSpan(*buttonBar, height).top;
  float room = top - bottom;
  // Levels are laid out for the full area; on a short screen the area shrinks as a whole
  // so that nothing of a level goes under the bars.
  float scale = room > 0 ? std::min(1.0f, room / kAreaHeight) : 1.0f;
  area->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  area->setSizeDelta({kAreaWidth, kAreaHeight});
  area->setAnchoredPosition({0, (top + bottom) / 2});
  area->setLocalScale({scale, scale});
}

void BattleView::subscribe() {
  EventBus& bus = EventBus::Instance();
  bus.addListener(GameEvent::Goto_home, EventBus::Listener(this, &BattleView::onGotoHome));
  bus.addListener(GameEvent::Reset_game, EventBus::Listener(this, &BattleView::onResetGame));
  bus.addListener("AD_jl", EventBus::Listener(this, &BattleView::onAdJl));
  bus.addListener(GameEvent::Next_game, EventBus::Listener(this, &BattleView::onNextGame));
  bus.addListener(GameEvent::Tan_guo, EventBus::Listener(this, &BattleView::onTanGuo));
}

void BattleView::wireButtons() {
  // The buttons belong to this screen's template and go with it, so the listeners may hold it.
  auto onClick = [this](const vm::Ref<AudioButton>& button, void (BattleView::*handler)()) {
    if (AudioButton* b = button.get())
      b->onClick.addListener([this, handler](const vm::Args&) { (this->*handler)(); });
  };
  onClick(btn_ts, &BattleView::onClickTs);
  onClick(btn_gk, &BattleView::onClickGk);
  onClick(btn_tiao, &BattleView::onClickTiao);
}

void BattleView::initData() {
  setZdShown(false);
  setButtonsInert(false);
  createLevel();
}

void BattleView::initParam(std::shared_ptr<ParamVo>) {
  EventBus::Instance().post(BaseEvent(GameEvent::Next_game));
}

void BattleView::disableParam(std::shared_ptr<ParamVo>) {
  // Leaving during the wait keeps the solve; the dialog would open over a hidden screen.
  finishPass(false);
  if (TongguanDialog* ending = tongguanDialog.get(); ending && ending->isShow) ending->hide(false);
  destroyLevel();
}

void BattleView::createLevel() {
  int total = configManager->getGKTotalNum();
  int gk = gameManager->curGk;
  if (gk < 1 || gk > total) {
    vm::Log::warning("level screen: no catalogue entry for level " + std::to_string(gk) + " of " +
                     std::to_string(total));
    return;
  }
  const GkVo& vo = configManager->getGuankaVo(gk);
  if (txt_title) txt_title->text = vo.title;
  refreshTsPrice();
  preGK = vm::Templates::instantiate(levelPath(vo.id), gameCtn.get());
  shownLevelId_ = vo.id;
  if (MotionKeyLegend* legend = motionLegend.get()) legend->showFor(vo.id, levelMotion());
}

LevelMotion BattleView::levelMotion() const {
  vm::Node* copy = preGK.get();
  LevelScript* script = copy ? copy->getComponent<LevelScript>() : nullptr;
  return script ? script->motionUse() : LevelMotion::None;
}

void BattleView::prefetchLevel(int32_t gk) {
  if (gk < 1 || gk > configManager->getGKTotalNum() || !gameCtn) return;
  vm::PictureCache::prefetch(levelPath(configManager->getGuankaVo(gk).id), gameCtn.get());
}

void BattleView::refreshTsPrice() {
  if (!txt_tsGold) return;
  txt_tsGold->text = gameManager->hintBought(gameManager->curGk)
                         ? std::string(kHintPaid)
                         : std::to_string(gameManager->tsGold) + " 金币";
}

void BattleView::destroyLevel() {
  if (vm::Node* copy = preGK.get()) vm::Node::destroy(copy);
  preGK = nullptr;
  if (MotionKeyLegend* legend = motionLegend.get()) legend->hideNow();
  // A level's own pictures are of no use once it is left.
  if (shownLevelId_ != 0) vm::PictureCache::release(LevelTool::picturePath(shownLevelId_, ""));
  shownLevelId_ = 0;
  // A level may have borrowed the top bar's gold icon; the next one starts with it shown.
  restoreTopBarGold();
}

vm::Image* BattleView::lendTopBarGold(LevelScript& level) {
  vm::Image* icon = topBarGold.get();
  if (!icon) return nullptr;
  icon->setEnabled(false);
  goldBorrower_ = &level;
  return icon;
}

void BattleView::giveBackTopBarGold(LevelScript& level) {
  if (goldBorrower_.get() != &level) return;
  restoreTopBarGold();
}

void BattleView::restoreTopBarGold() {
  goldBorrower_ = nullptr;
  if (vm::Image* icon = topBarGold.get()) icon->setEnabled(true);
}

void BattleView::setZdShown(bool shown) {
  if (vm::Image* zd = img_zd.get()) zd->node()->setActive(shown);
}

void BattleView::setButtonsInert(bool inert) {
  for (const vm::Ref<AudioButton>* ref : {&btn_ts, &btn_gk, &btn_tiao}) {
    AudioButton* button = ref->get();
    if (!button) continue;
    button->interactable = !inert;
    vm::CanvasGroup* group = button->node()->getComponent<vm::CanvasGroup>();
    if (!group) group = button->node()->addComponent<vm::CanvasGroup>();
    group->alpha = inert ? kInertAlpha : 1.0f;
  }
}

bool BattleView::zdShown() const {
  vm::Image* zd = img_zd.get();
  return zd && zd->node()->activeSelf();
}

void BattleView::loadCurrentLevel() {
  // A load asked for during the wait comes after the solve, which stays the player's.
  finishPass(false);
  if (gameManager->curGk > configManager->getGKTotalNum()) {
    // Every level is behind the player: the ending takes the pass dialog's place. The overlay
    // stays; the ending leads back to the grid.
    TongguanDialog* ending = tongguanDialog.get();
    if (!ending) {
      SceneTool::prompt(kNoMoreLevels);
      return;
    }
    if (GuoguanDialog* pass = guoguanDialog.get(); pass && pass->isShow) pass->hide(false);
    if (!ending->isShow) ending->show(true);
    return;
  }
  setZdShown(false);
  setButtonsInert(false);
  destroyLevel();
  createLevel();
  if (GuoguanDialog* pass = guoguanDialog.get()) pass->hide(false);
  if (TongguanDialog* ending = tongguanDialog.get(); ending && ending->isShow) ending->hide(false);
}

void BattleView::onSuccess() {
  // Levels post again when the right answer is given again; only the first one counts.
  if (zdShown() || passPending()) return;
  setZdShown(true);
  passGk_ = gameManager->curGk;
  // The pass dialog shows for a while: the next level's pictures are made meanwhile.
  prefetchLevel(passGk_ + 1);
  // Nothing pressed during the wait may spend gold on, or move away from, the solved level.
  setButtonsInert(true);
  passRoutine_ = TimerDelay::DelayToInvoke(
      this,
      [this] {
        passRoutine_ = 0;
        finishPass(true);
      },
      kPassDelay);
}

void BattleView::finishPass(bool showDialog) {
  if (!passPending()) return;
  if (passRoutine_ != 0) stopRoutine(passRoutine_);
  passRoutine_ = 0;
  // The pass belongs to the level that was solved, whatever came in between.
  gameManager->curGk = passGk_;
  passGk_ = -1;
  GuoguanDialog* pass = guoguanDialog.get();
  if (!pass) return;
  if (showDialog) pass->show(true);
  pass->setCont();
}

void BattleView::onClickTs() {
  if (passPending()) return;
  if (tishiDialog)
    tishiDialog->keyHint =
        MotionKeys::keysStandIn() ? MotionKeys::hintLine(levelMotion()) : std::string();
  int32_t gk = gameManager->curGk;
  if (gameManager->useGoldGK != -1 || gameManager->hintBought(gk)) {
    gameManager->useGoldGK = gk;
    if (tishiDialog) tishiDialog->show(true);
    return;
  }
  if (gameManager->getGold() < gameManager->tsGold) {
    SceneTool::prompt(kNoGold);
    return;
  }
  gameManager->reduceGold(gameManager->tsGold);
  gameManager->markHintBought(gk);
  localManager->saveTsData();
  localManager->saveBaseData();
  localManager->saveData();
  if (tishiDialog) tishiDialog->show(true);
  gameManager->useGoldGK = gk;
  refreshTsPrice();
}

void BattleView::onClickGk() {
  if (passPending()) return;
  ADTool::ShowRewardAd();
}

std::string BattleView::skipQuestion(int32_t price) {
  return "花费" + std::to_string(price) + "金币跳过本关？";
}

bool BattleView::canSkip() {
  if (gameManager->curGk + 1 > configManager->getGKTotalNum()) {
    SceneTool::prompt(kNoMoreLevels);
    return false;
  }
  if (gameManager->getGold() < gameManager->tiaoGold) {
    SceneTool::prompt(kNoGold);
    return false;
  }
  return true;
}

void BattleView::onClickTiao() {
  if (passPending() || !canSkip()) return;
  vm::Ref<BattleView> self(this);
  SceneTool::alert(skipQuestion(gameManager->tiaoGold), false, [self] {
    if (BattleView* view = self.get()) view->tiaoGame();
  });
}

void BattleView::tiaoGame() {
  if (passPending() || !isShow || !canSkip()) return;
  gameManager->curGk = gameManager->curGk + 1;
  gameManager->reduceGold(gameManager->tiaoGold);
  int skipped = gameManager->curGk - 1;
  std::vector<int32_t>& list = gameManager->gkStateAry;
  if (std::find(list.begin(), list.end(), skipped) == list.end()) list.push_back(skipped);
  gameManager->maxSuccGK = std::max(gameManager->maxSuccGK, skipped);
  localManager->saveStateData();
  localManager->saveBaseData();
  localManager->saveData();
  setZdShown(false);
  setButtonsInert(false);
  destroyLevel();
  createLevel();
  EventBus::Instance().post(BaseEvent(GameEvent::Tiao_game));
}

void BattleView::payVideo(const std::any&) {
  gameManager->addGold(gameManager->gkGold);
  localManager->saveBaseData();
  localManager->saveData();
  // The reward comes while the video still covers the screen; a notice shown now would fade
  // unseen under it.
  heldNotice = goldNotice(gameManager->gkGold);
  showHeldNotice();
}

void BattleView::showHeldNotice() {
  if (heldNotice.empty() || ADTool::isShowing()) return;
  SceneTool::prompt(heldNotice);
  heldNotice.clear();
}

void BattleView::update() { showHeldNotice(); }

void BattleView::onGotoHome() { hide(false); }

void BattleView::onResetGame() {}

void BattleView::onAdJl(const EventMsg& msg) {
  // Posted on the ad provider's thread: touch nothing here but the queue. The weak
  // reference is read on the main thread when the task runs.
  vm::Ref<BattleView> self(this);
  MainThreadTaskQueue::EnqueueTask(
      [self](const std::any& payload) {
        if (BattleView* view = self.get()) view->payVideo(payload);
      },
      msg);
}

void BattleView::onNextGame() { loadCurrentLevel(); }

void BattleView::onTanGuo() { onSuccess(); }
