#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "velmora/Component.h"
#include "velmora/Math.h"
#include "velmora/Node.h"
#include "velmora/Object.h"

class ParamVo;
class GameManager;
class LocalManager;
class ConfigManager;

/// Base of every dialog: shown by moving it back to its designed anchored position (and
/// activating it) with an optional 0.3 s pop-in of its "Panel"'s first child, hidden by moving
/// it to anchored (10000, 10000).
class BaseDialog : public vm::Component {
 public:
  /// The last index handed out to a dialog (0 before the first).
  static int32_t dialogIndex;
  /// Dialog index → shown flag; only grows.
  static std::map<int32_t, bool> dialogStateAry;

  GameManager* gameManager = nullptr;
  LocalManager* localManager = nullptr;
  ConfigManager* configManager = nullptr;
  /// The node's anchored position when created (the designed position).
  vm::Vec2 originalPos;
  bool isShow = false;
  /// The current parameters; null when none were given.
  std::shared_ptr<ParamVo> paramVo;
  /// This dialog's key in dialogStateAry.
  int32_t index = 0;
  /// True once the creation hook ran.
  bool isAwake = false;
  /// The first child of "Panel": what the pop-in scales.
  vm::Ref<vm::Node> animCtn;

  /// Records the designed position, finds animCtn, fetches the singletons, takes an index.
  /// Subclasses call this first.
  void awake() override;
  /// Calls initParam with the parameters set so far.
  void start() override;

  /// Called on show once the dialog is awake, and by the first-frame hook.
  virtual void initParam(std::shared_ptr<ParamVo> vo);
  /// Called on every hide. The base posts "Dialog_close" with the parameters' name.
  virtual void disableParam(std::shared_ptr<ParamVo> vo);

  /// Moves the dialog into place and activates it; `isAnim` pops animCtn in from zero size.
  void show(bool isAnim);
  /// Sets the parameters, then show(isAnim).
  void show(std::shared_ptr<ParamVo> vo, bool isAnim);
  /// As show(false) but at anchored (x, y).
  void show(float x, float y);
  /// Moves the dialog to the hidden position, runs disableParam, destroys it if asked.
  void hide(bool isDestroy);
  void setParam(std::shared_ptr<ParamVo> vo);
  /// The back key while this is the topmost dialog: presses its "btn_close" when it has an
  /// active one. Dialogs that ask for a decision override it. True when it acted.
  virtual bool onBack();

  /// True when any dialog is shown.
  static bool isViewAllShow();
  /// Test-only: forgets every index and state.
  static void ResetForTests();

  /// Length of the pop-in, seconds.
  static constexpr float popTime = 0.3f;
  /// The hidden anchored position (both axes).
  static constexpr float hiddenPos = 10000;

 private:
  /// Shows at `pos`, or at originalPos when none is given.
  void place(std::optional<vm::Vec2> pos, bool isAnim);
};
