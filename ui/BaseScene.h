#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "velmora/Component.h"
#include "velmora/Math.h"

class ParamVo;
class GameManager;
class LocalManager;
class ConfigManager;

/// Base of every screen script. A screen is hidden by moving it far away (its node to world
/// (10000, 10000), its "Canvas/Panel" child to anchored (10000, 10000)), never by deactivating
/// it, so its nodes and state stay alive between shows.
class BaseScene : public vm::Component {
 public:
  /// The last index handed out to a screen (0 before the first).
  static int32_t sceneIndex;
  /// Screen index → shown flag; only grows.
  static std::map<int32_t, bool> sceneStateAry;

  GameManager* gameManager = nullptr;
  LocalManager* localManager = nullptr;
  ConfigManager* configManager = nullptr;
  /// Anchored position of "Canvas/Panel" when the screen was created.
  vm::Vec2 originalPos;
  /// World position of the screen's node when it was created.
  vm::Vec3 originalPos3;
  /// The same place in layout units: what show() restores, so that a screen comes back in
  /// place after the window was resized while it was hidden (world positions are pixels).
  vm::Vec2 originalAnchored;
  bool isShow = true;
  /// The current parameters; null when none were given.
  std::shared_ptr<ParamVo> paramVo;
  /// This screen's key in sceneStateAry.
  int32_t index = 0;
  /// True from the screen's first frame on.
  bool isAwake = false;

  /// Records the designed positions, fetches the singletons and takes an index. Subclasses
  /// call this first.
  void awake() override;
  /// Marks the screen awake and calls initParam. Subclasses do their own set-up first, then
  /// call this.
  void start() override;

  /// Called on every show after the first frame (and once by the first-frame hook).
  virtual void initParam(std::shared_ptr<ParamVo> vo);
  /// Called on every hide.
  virtual void disableParam(std::shared_ptr<ParamVo> vo);

  /// Marks the screen shown, runs initParam once awake, and moves it back into place when it
  /// sits at the hidden position.
  void show();
  /// Moves the screen to the hidden position, runs disableParam, destroys it if asked.
  void hide(bool isDestroy);
  /// Moves only "Canvas/Panel" back to its designed position.
  void showUI();
  /// Moves only "Canvas/Panel" to the hidden position.
  void hideUI();
  void setParam(std::shared_ptr<ParamVo> vo);
  std::shared_ptr<ParamVo> getParam() const;

  /// True when any screen is shown.
  static bool isViewAllShow();
  /// Test-only: forgets every index and state.
  static void ResetForTests();

  /// The hidden position, compared exactly.
  static constexpr float hiddenPos = 10000;

 protected:
  /// The "Canvas/Panel" child (null when the template has none).
  vm::Node* panel() const;

 private:
  // Where hide() parked the node, in layout units.
  vm::Vec2 parkedAt_;
  bool parked_ = false;
};
