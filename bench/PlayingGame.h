#pragma once
#include <string>

/// The real game at 750 x 1334, headless, on a fresh data folder with the start-up requests
/// failing at once. With `toLevel` (the default) consent is given and the start button pressed,
/// so the current level is on screen; without, it stops after the first frame of the first
/// screen. Torn down with the object.
class PlayingGame {
 public:
  explicit PlayingGame(bool toLevel = true, int firstLevel = 0);
  ~PlayingGame();
  PlayingGame(const PlayingGame&) = delete;
  PlayingGame& operator=(const PlayingGame&) = delete;
  bool ok() const { return ok_; }
  /// Runs `frames` frames of 1/60 s; frames are drawn only where they are read.
  static void step(int frames);
  /// Runs one frame and draws it, as a window or a screenshot would.
  static void drawnFrame();

 private:
  std::string dataDir_;
  bool ok_ = false;
};
