/*
 * Raises notices and alerts through SceneTool's static calls, then plays short scripts that wait,
 * take a picture, check texts and tap buttons. SetUp resets the static state the game keeps
 * between tests, starts the engine and builds a background with a Top layer over it. That layer
 * becomes the parent for prompts, so it has to exist before a test raises one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/EventBus.h"
#include "core/GameManager.h"
#include "core/ParamVo.h"
#include "support/EngineFixture.h"
#include "ui/AlertDialog.h"
#include "ui/BaseDialog.h"
#include "ui/SceneTool.h"
#include "velmora/Engine.h"
#include "velmora/Image.h"
#include "velmora/ScriptRunner.h"
#include "velmora/Settings.h"

namespace fs = std::filesystem;

namespace vmtest {
namespace {

// Notices and the alert dialog over a plain home background, played and photographed through
// the script runner as a player would see them. The pictures land in the build folder.
class NoticeLookTest : public EngineFixture {
 protected:
  void SetUp() override {
    vm::Settings::instance().reset();
    vm::Settings::instance().set("audio", "off");
    data = fs::temp_directory_path() / ("velmora_look_" + std::to_string(::getpid()));
    vm::Settings::instance().set("data-dir", data.string());
    GameManager::ResetForTests();
    EventBus::ResetForTests();
    SceneTool::ResetForTests();
    BaseDialog::ResetForTests();
    startEngine(750, 1334);
    vm::Node* canvas = vm::Engine::instance().canvas();
    auto bg = vm::Node::create("Background", true);
    // Anchors from corner to corner with no extra size stretch the node over its whole parent.
    bg->setAnchors({0, 0}, {1, 1});
    bg->setSizeDelta({0, 0});
    bg->addComponent<vm::Image>()->sprite = vm::Sprite::load("img/ui/bg_home");
    bg->setParent(canvas);
    auto top = vm::Node::create("Top", true);
    top->setAnchors({0, 0}, {1, 1});
    top->setSizeDelta({0, 0});
    top->setParent(canvas);
    // A plain pointer that outlives this function; TearDown resets SceneTool once the engine is
    // gone.
    SceneTool::promptPar = top.get();
    shots = (fs::path(VELMORA_BINARY_DIR) / "screenshots" / "ui").string();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    SceneTool::ResetForTests();
    GameManager::ResetForTests();
    vm::Settings::instance().reset();
    std::error_code ec;
    // The error code version does not throw, so a folder that cannot be removed does not fail the
    // test.
    fs::remove_all(data, ec);
  }
  // The second argument is the base for relative paths, so "screenshot notices.png" lands in the
  // shots folder.
  vm::ScriptResult play(const std::string& script) {
    return vm::ScriptRunner().run(script, shots, "look");
  }
  std::string shots;
  fs::path data;
};

TEST_F(NoticeLookTest, StackedNotices) {
  SceneTool::prompt("获得25金币");
  SceneTool::prompt("金币不够");
  SceneTool::prompt("后续关卡正在更新中");
  // All three notices are on screen, and a name shared by several nodes leads to the one drawn
  // last, so @txt is the newest notice.
  auto r = play("wait 0.5\nscreenshot notices.png\nexpect text @txt \"后续关卡正在更新中\"\n");
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_TRUE(fs::exists(fs::path(shots) / "notices.png"));
}

TEST_F(NoticeLookTest, AlertWithOkAndCancelIsTappableOnScreen) {
  int ok = 0;
  SceneTool::alert("确定花费50金币跳过本关吗？", false, [&] { ++ok; });
  // With false as the second argument btn_gk stays hidden. The last check shows that tapping Ok
  // also closes the dialog.
  auto r = play(
      "wait 0.5\n"
      "screenshot alert.png\n"
      "expect text @txt_info \"确定花费50金币跳过本关吗？\"\n"
      "expect inactive @btn_gk\n"
      "tap @btn_ok\n"
      "expect inactive @btn_ok\n");
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_EQ(ok, 1);
}

TEST_F(NoticeLookTest, LevelStyleAlertUnderANotice) {
  int gk = 0;
  SceneTool::alert("后续关卡正在更新中，敬请期待", true, [&] { ++gk; });
  SceneTool::alertDialog->setGKText("返回首页");
  // The notice comes up while the dialog is open, and the script must still be able to tap the
  // close button.
  SceneTool::prompt("获得25金币");
  auto r = play(
      "wait 0.5\n"
      "screenshot alert_gk.png\n"
      "expect text @btn_gk \"返回首页\"\n"
      "tap @btn_close\n"
      "expect inactive @btn_gk\n");
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_EQ(gk, 0);  // closing is no answer
}

}  // namespace
}  // namespace vmtest
