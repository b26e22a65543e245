/*
 * Keeps screens, notices and the alert dialog in static state and creates them from templates when
 * needed. showScene reuses the screen registered under a name or builds one through createPrefab2,
 * while prompt takes an idle notice from a pool that grows when none is free. promptPar must be
 * set before a notice or the alert dialog can be created, since both are placed under it.
 */
#include "ui/SceneTool.h"

#include <array>
#include <utility>

#include "core/ParamVo.h"
#include "ui/AlertDialog.h"
#include "ui/BaseScene.h"
#include "ui/Prompt.h"
#include "velmora/Log.h"
#include "velmora/Template.h"

std::map<std::string, vm::Ref<BaseScene>> SceneTool::sceneMap;
vm::Ref<vm::Node> SceneTool::parentTran;
vm::Ref<AlertDialog> SceneTool::alertDialog;
std::vector<vm::Ref<Prompt>> SceneTool::promptAry;
int32_t SceneTool::cengIndex = 0;
vm::Ref<vm::Node> SceneTool::promptPar;

namespace {

// Looked up in this order by the part of the name before the first "_".
constexpr std::array<std::pair<const char*, const char*>, 6> kTemplates{{
    {SceneTool::BattleView, "prefab/scene/BattleView"},
    {SceneTool::CustomerSelView, "prefab/scene/xzhero/CustomerSelView"},
    {SceneTool::MenuView, "prefab/scene/menu/MenuView"},
    {SceneTool::ChestView, "prefab/scene/menu/ChestView"},
    {SceneTool::LoginView, "prefab/scene/main/LoginView"},
    {SceneTool::FBSelView, "prefab/scene/fuben/FubenSelView"},
}};

// A registered screen, or null when the name is unknown or its screen was destroyed.
BaseScene* registered(const std::string& name) {
  // find is used rather than [], which would add an empty entry for each unknown name.
  auto it = SceneTool::sceneMap.find(name);
  return it == SceneTool::sceneMap.end() ? nullptr : it->second.get();
}

}  // namespace

std::string SceneTool::templateFor(std::string_view name) {
  // "BattleView_3" becomes "BattleView"; a name with no "_" is used whole. Since sceneMap is keyed
  // by the full name, "BattleView_3" and "BattleView_4" are two screens from one template.
  std::string_view key = name.substr(0, name.find('_'));
  for (auto& [k, path] : kTemplates)
    if (key == k) return path;
  return {};
}

void SceneTool::showScene(const std::string& name, std::shared_ptr<ParamVo> vo) {
  if (!vo) vo = std::make_shared<ParamVo>();
  vo->name = name;
  if (BaseScene* scene = registered(name)) {
    // The parameters go in first because show hands them to initParam.
    scene->setParam(vo);
    scene->show();
    return;
  }
  std::string path = templateFor(name);
  if (path.empty()) return;
  createPrefab2(parentTran.get(), name, path, vo);
}

BaseScene* SceneTool::createPrefab2(vm::Node* tran, const std::string& name,
                                    const std::string& path, std::shared_ptr<ParamVo> vo) {
  vm::Node* copy = vm::Templates::instantiate(path, tran);
  if (!copy) return nullptr;
  auto* scene = copy->getComponent<BaseScene>();
  if (!scene) {
    vm::Log::error("SceneTool: template " + path + " has no screen script");
    return nullptr;
  }
  // A new screen has not had its first frame, so show skips initParam and start calls it later
  // with these parameters.
  scene->setParam(std::move(vo));
  scene->show();
  // Replaces the entry left by a destroyed screen of the same name.
  sceneMap[name] = scene;
  return scene;
}

void SceneTool::hideScene(const std::string& name) {
  if (BaseScene* scene = registered(name)) scene->hide(false);
}

bool SceneTool::isViewShow(const std::string& name) {
  BaseScene* scene = registered(name);
  return scene && scene->isShow;
}

bool SceneTool::isViewShow() {
  for (auto& [name, ref] : sceneMap)
    if (ref && ref->isShow) return true;
  return false;
}

void SceneTool::prompt(const std::string& str) {
  vm::Node* par = promptPar.get();
  if (!par) return;
  Prompt* free = nullptr;
  for (auto& ref : promptAry) {
    if (ref && !ref->isUse) {
      free = ref.get();
      break;
    }
  }
  if (!free) {
    vm::Node* copy = vm::Templates::instantiate(promptPath, par);
    free = copy ? copy->getComponent<Prompt>() : nullptr;
    if (!free) {
      vm::Log::error(std::string("SceneTool: template ") + promptPath + " has no Prompt");
      return;
    }
    // A new notice takes the next slot and keeps it when reused: if the notices in slots 0 and 1
    // are both in use, the third gets slot 2.
    free->cengIndex = cengIndex++;
    promptAry.push_back(free);
  }
  // Notices draw over whatever the holder shows, the alert dialog included.
  free->node()->setAsLastSibling();
  free->show(str);
}

void SceneTool::alert(const std::string& str, bool gk, std::function<void()> action) {
  // Also true again once the dialog was destroyed, in which case a new one is made.
  if (!alertDialog) {
    vm::Node* par = promptPar.get();
    if (!par) {
      vm::Log::warning("SceneTool: alert before the notice holder exists: " + str);
      return;
    }
    vm::Node* copy = vm::Templates::instantiate(alertPath, par);
    alertDialog = copy ? copy->getComponent<AlertDialog>() : nullptr;
    if (!alertDialog) {
      vm::Log::error(std::string("SceneTool: template ") + alertPath + " has no AlertDialog");
      return;
    }
  }
  auto vo = std::make_shared<ParamVo>(std::move(action), nullptr);
  vo->paramStr = str;
  vo->paramBool = gk;
  alertDialog->show(vo, true);
}

void SceneTool::ResetForTests() {
  sceneMap.clear();
  parentTran = nullptr;
  alertDialog = nullptr;
  promptAry.clear();
  // Goes back to 0 together with the emptied pool, so that new notices stack from the bottom slot.
  cengIndex = 0;
  promptPar = nullptr;
}
