#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/Node.h"
#include "velmora/Object.h"

class ParamVo;
class BaseScene;
class AlertDialog;
class Prompt;

/// The screen registry (screens created from templates on first request, then shown and hidden
/// by name) and the entry points of notices and the alert dialog.
class SceneTool {
 public:
  static constexpr const char* CustomerSelView = "CustomerSelView";
  static constexpr const char* MenuView = "MenuView";
  static constexpr const char* ShopView = "ShopView";
  static constexpr const char* ChestView = "ChestView";
  static constexpr const char* LoginView = "LoginView";
  static constexpr const char* FBSelView = "FBSelView";
  static constexpr const char* BattleView = "BattleView";

  /// Screen name → the screen created for it.
  static std::map<std::string, vm::Ref<BaseScene>> sceneMap;
  /// Where created screens are placed (the root component's screen container).
  static vm::Ref<vm::Node> parentTran;

  /// The alert dialog, created on first use.
  static vm::Ref<AlertDialog> alertDialog;
  /// The pool of notice nodes, in creation order.
  static std::vector<vm::Ref<Prompt>> promptAry;
  /// The next free stacking slot.
  static int32_t cengIndex;
  /// Holds notices and the alert dialog (the home screen's top canvas); notices asked for
  /// before it is set are dropped.
  static vm::Ref<vm::Node> promptPar;

  /// Template of notices.
  static constexpr const char* promptPath = "prefab/scene/base/Prompt";
  /// Template of the alert dialog.
  static constexpr const char* alertPath = "prefab/scene/base/AlertDialog";

  /// Shows the screen `name` with `vo` (a new empty one when null; its name is set to `name`),
  /// creating it from the template table on first request. Names without a template do nothing.
  static void showScene(const std::string& name, std::shared_ptr<ParamVo> vo = nullptr);
  /// Instantiates template `path` under `tran`, gives its BaseScene `vo`, shows it and
  /// registers it as `name`. Returns the screen, or null when the template has none.
  static BaseScene* createPrefab2(vm::Node* tran, const std::string& name, const std::string& path,
                                  std::shared_ptr<ParamVo> vo);
  /// Hides (without destroying) the screen registered as `name`, if any.
  static void hideScene(const std::string& name);
  /// True when the screen registered as `name` is shown.
  static bool isViewShow(const std::string& name);
  /// True when any registered screen is shown.
  static bool isViewShow();
  /// The template of a screen name: looked up by the part before the first "_"; "" when none.
  static std::string templateFor(std::string_view name);

  /// Shows a short notice stacked above the ones on screen.
  static void prompt(const std::string& str);
  /// Shows the alert dialog with body `str`; `gk` shows only the level-style button.
  /// `action` runs on OK or on the level-style button.
  static void alert(const std::string& str, bool gk, std::function<void()> action);

  /// Test-only: forgets screens, notices, the alert dialog and the containers.
  static void ResetForTests();
};
