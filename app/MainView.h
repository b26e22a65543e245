#pragma once
#include <string>

#include "core/BaseEvent.h"
#include "velmora/Component.h"
#include "velmora/Node.h"
#include "velmora/Object.h"

class GameManager;
class LocalManager;
class ConfigManager;
class GameView;
class LoginView;

/// The root component of the game's scene: on creation it fixes the frame rate and camera,
/// builds the game state and restores it from the save files; before its first frame it hands
/// the view to the login screen, asks the time server for the time and, with consent from an
/// earlier run, starts the advertising SDK; every frame it drains the main-thread task queue.
class MainView : public vm::Component {
 public:
  /// Android class that hosts the advertising SDK integration.
  static constexpr const char* kAdHostClass = "com.velmora.game.AdApplication";
  /// Its method that starts the SDK.
  static constexpr const char* kAdInitMethod = "initADSDK";
  /// Port of the time endpoint when the setting names none.
  static constexpr int kTimePort = 8360;
  /// Path of the time endpoint.
  static constexpr const char* kTimePath = "/timer";

  /// The game state, its save store and its catalogue (set on creation).
  GameManager* gameManager = nullptr;
  LocalManager* localManager = nullptr;
  ConfigManager* configManager = nullptr;
  /// The home screen (set in the scene).
  vm::Ref<GameView> gameView;
  /// The login screen (set in the scene).
  vm::Ref<LoginView> loginView;
  /// The node that holds created screens (set in the scene).
  vm::Ref<vm::Node> sceneCtn;

  /// The creation sequence: game state, frame rate, view scale, camera, catalogue, save
  /// restore, heartbeat and time file, screen container.
  void awake() override;
  /// The hand-over: home screen hidden, the two start-up subscriptions, the time request and,
  /// with earlier consent, the SDK start.
  void start() override;
  /// Runs the tasks other threads queued for the main thread.
  void update() override;

  /// Starts the advertising SDK (on Android through its host class) and the reward-video
  /// loading, with this component as the one ad retries are scheduled on.
  void reqPermission();

  /// The camera's orthographic size for a screen, keeping the design's visible world width.
  static float cameraSizeFor(float designSize, float screenWidth, float screenHeight);
  /// The time endpoint of a time server base address: the address without trailing slashes,
  /// port 8360 when it names none, then "/timer".
  static std::string timeUrlFor(const std::string& serverAddress);

 private:
  /// Gives sceneCtn to the screen registry as the parent of created screens.
  void bindSceneContainer();
  /// Posts the time request; the reply corrects the game clock.
  void requestTime();
  void onReqPermission();
  void onOpenGameView();
};
