/*
 * Prepares a fresh state for a reward dialog test and offers ways to act on a dialog and see the
 * result. Set-up hangs a node for notices under the canvas and listens on the event bus, so the
 * counters and flight targets fill up as a dialog posts. A test then builds a dialog, clicks by
 * path or posts a reward, drains the main-thread queue where the work is deferred, and reads the
 * notices or the saved record.
 */
#include "unit/home/RewardDialogFixture.h"

#include <filesystem>

#include "core/AppEvent.h"
#include "core/BaseEvent.h"
#include "core/EventBus.h"
#include "core/GameEvent.h"
#include "core/LocalManager.h"
#include "core/MainThreadTaskQueue.h"
#include "core/TimeTool.h"
#include "services/ADTool.h"
#include "ui/AudioButton.h"
#include "ui/Prompt.h"
#include "ui/SceneTool.h"
#include "velmora/Template.h"
#include "velmora/Text.h"

namespace vmtest {

void RewardDialogFixture::SetUp() {
  GameUiFixture::SetUp();
  MainThreadTaskQueue::ResetForTests();
  ADTool::ResetForTests();
  TimeTool::ResetForTests();
  auto top = vm::Node::create("topCanvas", true);
  top->setAnchors({0, 0}, {1, 1});
  top->setSizeDelta({0, 0});
  top->setParent(canvas());
  SceneTool::promptPar = top.get();
  EventBus& bus = EventBus::Instance();
  for (const char* event : {GameEvent::Gold_update, GameEvent::Gold_fly, AppEvent::AD_jl})
    bus.addListener(event, EventBus::Listener([this, event](const EventMsg& m) {
                      ++posts[event];
                      // The names are compared as text. A post without a value is still counted
                      // above but adds no flight.
                      if (std::string(event) == GameEvent::Gold_fly && m)
                        flights.push_back(m->valVec3);
                    }));
}

void RewardDialogFixture::TearDown() {
  MainThreadTaskQueue::ResetForTests();
  ADTool::ResetForTests();
  GameUiFixture::TearDown();
}

vm::Node* RewardDialogFixture::instantiate(const std::string& name) {
  vm::Node* n = vm::Templates::instantiate("prefab/scene/main/" + name, canvas());
  if (!n) throw std::runtime_error("cannot build " + name);
  return n;
}

void RewardDialogFixture::click(const vm::Component& dialog, const std::string& path) {
  vm::Node* n = dialog.node()->find(path);
  AudioButton* b = n ? n->getComponent<AudioButton>() : nullptr;
  if (!b) throw std::runtime_error("no button " + path);
  b->click();
}

std::vector<std::string> RewardDialogFixture::notices() const {
  std::vector<std::string> out;
  // Empty references and prompts that are not in use are skipped.
  for (auto& ref : SceneTool::promptAry)
    if (Prompt* p = ref.get(); p && p->isUse) out.push_back(p->txt->text);
  return out;
}

std::optional<SaveBaseVo> RewardDialogFixture::saved() const {
  if (!std::filesystem::exists(GameManager::Instance().localManager.GAMEJM_PATH))
    return std::nullopt;
  // A separate LocalManager does the reading, so the result comes from the file and not from the
  // running game's copy.
  LocalManager store;
  store.ReadData();
  return store.savebaseVo;
}

void RewardDialogFixture::postReward(const std::string& name, int amount) {
  auto vo = std::make_shared<BaseEventVo>(name);
  vo->valint = amount;
  EventBus::Instance().post(BaseEvent(AppEvent::AD_jl, vo));
}

void RewardDialogFixture::drainMainThread() { MainThreadTaskQueue::ExecuteTasks(); }

}  // namespace vmtest
