#pragma once
#include "velmora/Component.h"
#include "velmora/Node.h"
#include "velmora/Object.h"

class GameManager;
class LocalManager;
class ConfigManager;

/// The root component of the game's scene: on creation it fixes the frame rate and camera,
/// builds the game state and restores it from the save files; every frame it drains the
/// main-thread task queue.
class MainView : public vm::Component {
 public:
  GameManager* gameManager = nullptr;
  LocalManager* localManager = nullptr;
  ConfigManager* configManager = nullptr;
  /// The home screen (set in the scene).
  vm::Ref<vm::Node> gameView;
  /// The login screen (set in the scene).
  vm::Ref<vm::Node> loginView;
  /// The node that holds created screens (set in the scene).
  vm::Ref<vm::Node> sceneCtn;

  /// The creation sequence: game state, frame rate, view scale, camera, catalogue, save
  /// restore, heartbeat and time file.
  void awake() override;
  /// Before the first frame; the screen hand-over and service start go here.
  void start() override;
  /// Runs the tasks other threads queued for the main thread.
  void update() override;

  /// The camera's orthographic size for a screen, keeping the design's visible world width.
  static float cameraSizeFor(float designSize, float screenWidth, float screenHeight);

 private:
  /// Gives sceneCtn to the screen registry as the parent of created screens; the registry
  /// takes it here once it exists.
  void bindSceneContainer();
};
