/*
 * Checks what creating the main view sets up: camera size, frame rate, view scale, the links to
 * the game's managers, and the draining of the task queue once frames run. The tests that need a
 * live view start an engine of a given screen size and then attach the view to the engine's root.
 * The consent test also watches the save files on disk, which have to stay absent until the
 * consent event is posted.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/MainView.h"
#include "core/AppEvent.h"
#include "core/BaseEvent.h"
#include "core/ConfigManager.h"
#include "core/EventBus.h"
#include "core/GameManager.h"
#include "core/GameTool.h"
#include "core/MainThreadTaskQueue.h"
#include "support/EngineFixture.h"
#include "unit/core/CoreTestEnv.h"
#include "velmora/Camera.h"
#include "velmora/Engine.h"
#include "velmora/TypeRegistry.h"

namespace {

class MainViewTest : public vmtest::EngineFixture, public coretest::CoreEnv {
 protected:
  void SetUp() override { setUpEnv(); }
  // The engine goes down before the core environment is torn down, so the view never outlives the
  // environment it was started in.
  void TearDown() override {
    vmtest::EngineFixture::TearDown();
    tearDownEnv();
  }
  MainView* boot(int width, int height) {
    startEngine(width, height);
    auto node = vm::Node::create("Main");
    auto* view = node->addComponent<MainView>();
    // The node joins the root last, when its component is already in place.
    node->setParent(vm::Engine::instance().root());
    return view;
  }
};

TEST_F(MainViewTest, CameraKeepsTheDesignedWorldWidth) {
  struct Case {
    int w, h;
    float ratio;
  };
  // The ratio is the screen's height over width divided by the design's 1334/750. For 1080x2340
  // that is 2.1667 / 1.7787 = 1.2181, and the design size itself gives 1.
  for (Case c : {Case{1080, 1920, 0.9995f}, Case{1080, 2340, 1.2181f}, Case{750, 1334, 1.0f}}) {
    EXPECT_NEAR(
        MainView::cameraSizeFor(vm::Camera::kDesignOrthographicSize, float(c.w), float(c.h)) /
            vm::Camera::kDesignOrthographicSize,
        c.ratio, 5e-5)
        << c.w << "x" << c.h;
  }
}

TEST_F(MainViewTest, CreationFixesFrameRateScaleAndCameraAndRestoresTheGame) {
  // A value other than 60 is set first, so that the check below cannot pass on a leftover setting.
  vm::Engine::instance().setTargetFps(0);
  MainView* view = boot(1080, 2340);
  EXPECT_EQ(vm::Engine::instance().targetFps(), 60);
  EXPECT_FLOAT_EQ(GameTool::viewScale, 750.0f / 1080.0f);
  EXPECT_NEAR(vm::Camera::orthographicSize() / vm::Camera::kDesignOrthographicSize, 1.2181, 5e-5);
  EXPECT_TRUE(GameTool::isLongSceen());
  ASSERT_EQ(view->gameManager, &GameManager::Instance());
  EXPECT_EQ(view->localManager, &GameManager::Instance().localManager);
  ConfigManager catalogue;  // read on its own: the start-up loaded all of it
  ASSERT_TRUE(catalogue.initData());
  EXPECT_GT(catalogue.getGKTotalNum(), 0);
  EXPECT_EQ(view->configManager->getGKTotalNum(), catalogue.getGKTotalNum());
  EXPECT_EQ(view->gameManager->tlNum, 10);
  EXPECT_GT(view->gameManager->heartTime, 1600000000);
  // Nothing is written before the player agreed to the privacy terms; the consent writes the
  // game file and stamps the time file.
  EXPECT_FALSE(std::filesystem::exists(timePath()));
  EXPECT_FALSE(std::filesystem::exists(gamePath()));
  frames(1);
  // No frame runs after the post, so both files must be written while the event is being handled.
  EventBus::Instance().post(BaseEvent(AppEvent::ReqPermission));
  EXPECT_TRUE(std::filesystem::exists(gamePath()));
  EXPECT_TRUE(std::filesystem::exists(timePath()));
}

TEST_F(MainViewTest, ScreensTwiceAsTallAreNotLong) {
  boot(1080, 2160);
  EXPECT_FALSE(GameTool::isLongSceen());
  // A height of exactly twice the width still counts as not long, and the size comes to 6.67 /
  // 1.7787 * 2, about 7.5.
  EXPECT_NEAR(vm::Camera::orthographicSize(), 6.67f / (1334.0f / 750.0f) * 2.0f, 1e-4);
}

TEST_F(MainViewTest, EveryFrameDrainsTheMainThreadQueue) {
  boot(750, 1334);
  int ran = 0;
  MainThreadTaskQueue::EnqueueTask([&](const std::any&) { ++ran; });
  frames(1);
  EXPECT_EQ(ran, 1);
  frames(1);
  // The second frame shows that a task leaves the queue once it has run.
  EXPECT_EQ(ran, 1);
}

TEST_F(MainViewTest, IsRegisteredWithOptionalScreenFields) {
  const vm::TypeInfo* info = vm::TypeRegistry::find("MainView");
  ASSERT_NE(info, nullptr);
  for (const char* name : {"gameView", "loginView", "sceneCtn"}) {
    const vm::FieldInfo* f = info->field(name);
    ASSERT_NE(f, nullptr) << name;
    EXPECT_FALSE(f->required) << name;
  }
}

}  // namespace
