/*
 * Starts the game's root scene and then, each frame, runs the tasks queued for the main thread.
 * Start-up is order-bound: the save file is read into the store, handed to the game state, and
 * only then is a fresh time record written.
 */
#include "core/MainView.h"

#include "core/GameManager.h"
#include "core/GameTool.h"
#include "core/MainThreadTaskQueue.h"
#include "core/TimeTool.h"
#include "velmora/Camera.h"
#include "velmora/Engine.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(MainView) {
  t.field("gameView", &MainView::gameView).optional();
  t.field("loginView", &MainView::loginView).optional();
  t.field("sceneCtn", &MainView::sceneCtn).optional();
}

float MainView::cameraSizeFor(float designSize, float screenWidth, float screenHeight) {
  // The size scales with how much taller the screen is than the design: size 5 at a
  // height-to-width ratio of 2 becomes 5.5 on a screen of ratio 2.2.
  return designSize / (GameTool::height / GameTool::width) * (screenHeight / screenWidth);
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
  // The parse calls hand over what ReadData stored, so they must follow it.
  localManager->parseBaseData();
  localManager->parseStateData();
  localManager->parseTimeData();

  // Device clock: the server offset is learned only after the first frame.
  gameManager->heartTime = TimeTool::GetTimeStamp();
  // The snapshot must come after heartTime is set and before the write, which saves the snapshot
  // and not the live state.
  localManager->saveTimeData();
  localManager->writeTimeData();

  bindSceneContainer();
}

void MainView::start() {}

void MainView::update() { MainThreadTaskQueue::ExecuteTasks(); }

void MainView::bindSceneContainer() {}
