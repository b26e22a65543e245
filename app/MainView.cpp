#include "app/MainView.h"

#include <stdexcept>

#include "core/AppEvent.h"
#include "core/EventBus.h"
#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "core/GameTool.h"
#include "core/MainThreadTaskQueue.h"
#include "core/TimeTool.h"
#include "home/GameView.h"
#include "home/LoginView.h"
#include "services/ADTool.h"
#include "services/PhpWeb.h"
#include "ui/SceneTool.h"
#include "velmora/AndroidBridge.h"
#include "velmora/Camera.h"
#include "velmora/Engine.h"
#include "velmora/Log.h"
#include "velmora/Settings.h"
#include "velmora/Sprite.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(MainView) {
  t.field("gameView", &MainView::gameView).optional();
  t.field("loginView", &MainView::loginView).optional();
  t.field("sceneCtn", &MainView::sceneCtn).optional();
  t.method("reqPermission", &MainView::reqPermission);
}

float MainView::cameraSizeFor(float designSize, float screenWidth, float screenHeight) {
  return designSize / (GameTool::height / GameTool::width) * (screenHeight / screenWidth);
}

std::string MainView::timeUrlFor(const std::string& serverAddress) {
  std::string base = serverAddress;
  while (!base.empty() && base.back() == '/') base.pop_back();
  size_t scheme = base.find("://");
  size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
  size_t hostEnd = base.find('/', hostStart);
  if (hostEnd == std::string::npos) hostEnd = base.size();
  std::string authority = base.substr(hostStart, hostEnd - hostStart);
  // A port follows the last ':' unless that colon sits inside a bracketed IPv6 address.
  size_t colon = authority.rfind(':');
  bool hasPort = colon != std::string::npos && authority.find(']', colon) == std::string::npos;
  if (!hasPort) {
    std::string port = ":";
    port += std::to_string(kTimePort);
    base.insert(hostEnd, port);
  }
  base += kTimePath;
  return base;
}

void MainView::awake() {
  gameManager = &GameManager::Instance();
  localManager = &gameManager->localManager;
  configManager = &gameManager->configManager;

  // The engine's loop has no vertical sync to turn off; it paces itself to the target.
  vm::Engine& engine = vm::Engine::instance();
  engine.setTargetFps(60);

  vm::Vec2 screen = engine.screenSize();
  GameTool::viewScale = GameTool::width / screen.x;
  vm::Camera::setOrthographicSize(
      cameraSizeFor(vm::Camera::orthographicSize(), screen.x, screen.y));

  configManager->initData();

  localManager->ReadData();
  localManager->parseBaseData();
  localManager->parseStateData();
  localManager->parseTsData();
  localManager->parseTimeData();

  // Device clock: the server offset is learned only after the first frame.
  gameManager->heartTime = TimeTool::GetTimeStamp();
  // Until the player agreed to the privacy terms nothing is written to the data folder: no
  // time file, no picture cache (the error log waits in BugTool).
  bool agreed = gameManager->privacyAgree == 1;
  vm::Sprite::setDiskCacheAllowed(agreed);
  if (agreed) {
    localManager->saveTimeData();
    localManager->writeTimeData();
  }

  bindSceneContainer();
}

void MainView::start() {
  if (GameView* home = gameView.get()) home->hide(false);
  EventBus& bus = EventBus::Instance();
  bus.addListener(AppEvent::ReqPermission, EventBus::Listener(this, &MainView::onReqPermission));
  bus.addListener(GameEvent::open_gameview, EventBus::Listener(this, &MainView::onOpenGameView));
  requestTime();
  if (gameManager->privacyAgree == 1) reqPermission();
}

void MainView::update() {
  MainThreadTaskQueue::ExecuteTasks();
  // The save store's troubles reach the player as notices once the notice layer exists.
  if (SceneTool::promptPar)
    if (std::string notice = localManager->takeNotice(); !notice.empty()) SceneTool::prompt(notice);
}

void MainView::bindSceneContainer() { SceneTool::parentTran = sceneCtn.get(); }

void MainView::reqPermission() {
  if (GameTool::isAndroid()) vm::AndroidBridge::createAndCall(kAdHostClass, kAdInitMethod);
  ADTool::LoadRewardAd(this);
}

void MainView::requestTime() {
  std::string url = timeUrlFor(vm::Settings::instance().get("time-server"));
  PhpWeb::Post(this, url, {}, [](const vm::HttpResponse& response, nlohmann::json& data) {
    // Playing offline is no fault of the game: a server that cannot be reached is a notice,
    // not an error to upload. The game keeps the device clock.
    if (response.transportError()) {
      vm::Log::log("time server not reached (" + response.error +
                   "): the game keeps the device clock");
      return;
    }
    // A server that answers without a usable "time" (an error status, an error page, a
    // hostile value) throws here; the log gets a short reason, never the reply.
    if (std::string why = TimeTool::syncFromReply(data); !why.empty())
      throw std::runtime_error(why);
  });
}

void MainView::onReqPermission() {
  gameManager->privacyAgree = 1;
  localManager->saveBaseData();
  localManager->saveData();
  vm::Sprite::setDiskCacheAllowed(true);
  localManager->saveTimeData();
  localManager->writeTimeData();
  reqPermission();
}

void MainView::onOpenGameView() {
  GameView* home = gameView.get();
  if (!home) return;
  home->initData();
  home->show();
}
