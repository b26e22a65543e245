/*
 * Gives each game UI test a fresh start: own data folder, audio off, and game singletons and
 * template cache reset before the engine starts. Dialog close events are collected in `closed` for
 * the tests to compare. Teardown runs the base first, then resets the shared state and deletes the
 * folders.
 */
#include "unit/ui/game/GameUiFixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/AppEvent.h"
#include "core/EventBus.h"
#include "core/GameManager.h"
#include "ui/BaseDialog.h"
#include "ui/BaseScene.h"
#include "ui/SceneTool.h"
#include "velmora/Settings.h"
#include "velmora/Template.h"

namespace fs = std::filesystem;

namespace vmtest {
namespace {

std::string tempDir(const char* kind) {
  std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& c : test)
    if (c == '/') c = '_';
  auto dir = fs::temp_directory_path() /
             (std::string("velmora_ui_") + kind + "_" + std::to_string(getpid()) + "_" + test);
  fs::create_directories(dir);
  return dir.string();
}

}  // namespace

void GameUiFixture::SetUp() {
  vm::Settings::instance().reset();
  vm::Settings::instance().set("audio", "off");
  dataDir_ = tempDir("data");
  vm::Settings::instance().set("data-dir", dataDir_);
  GameManager::ResetForTests();
  EventBus::ResetForTests();
  SceneTool::ResetForTests();
  BaseScene::ResetForTests();
  BaseDialog::ResetForTests();
  vm::Templates::clearCache();
  // Subscribed after the bus has been reset, so the listener is in place for the test.
  EventBus::Instance().addListener(AppEvent::Dialog_close,
                                   EventBus::Listener([this](const EventMsg& m) {
                                     closed.push_back(m ? m->valstr : "<no payload>");
                                   }));
  UiFixture::SetUp();
}

void GameUiFixture::TearDown() {
  UiFixture::TearDown();
  SceneTool::ResetForTests();
  EventBus::ResetForTests();
  GameManager::ResetForTests();
  vm::Templates::clearCache();
  vm::Settings::instance().reset();
  // With an error code, a failed removal does not throw out of the teardown.
  std::error_code ec;
  if (!dataDir_.empty()) fs::remove_all(dataDir_, ec);
  if (!resourceDir_.empty()) fs::remove_all(resourceDir_, ec);
}

void GameUiFixture::useOwnResources() {
  resourceDir_ = tempDir("res");
  vm::Settings::instance().set("resource-dir", resourceDir_);
  // Templates cached from the previous folder would otherwise hide the test's own files.
  vm::Templates::clearCache();
}

// Call useOwnResources first, because with an empty resourceDir_ the file would land relative to
// the working directory.
void GameUiFixture::write(const std::string& loadPath, const std::string& json) {
  fs::path file = fs::path(resourceDir_) / (loadPath + ".json");
  fs::create_directories(file.parent_path());
  std::ofstream(file) << json;
}

}  // namespace vmtest
