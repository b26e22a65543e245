#pragma once
#include <functional>
#include <string>

#include "velmora/Component.h"
#include "velmora/Object.h"

namespace vm {
class AudioSource;
}

/// The one sound player, on the root scene: effects on soundPlayer (overlapping), music on
/// musicPlayer (once, with an end-of-track call).
class AudioMgr : public vm::Component {
 public:
  /// The live player (null before the root scene exists).
  static vm::Ref<AudioMgr> instance;

  vm::Ref<vm::AudioSource> musicPlayer;
  vm::Ref<vm::AudioSource> soundPlayer;
  /// Id of the pending end-of-track call (a routine of this component), 0 when none.
  int iEnumerator = 0;
  /// Sound effects play only while this is true.
  bool isPlaySound = true;
  /// The pending end-of-track call and when it is due (game time), kept across a pause.
  std::function<void()> musicNext;
  float musicNextAt = 0;
  float musicNextLeft = 0;
  bool musicHeld = false;

  /// Becomes the instance.
  void awake() override;
  /// Plays the sound `name` once on soundPlayer, if isPlaySound.
  void playSound(const std::string& name);
  /// Plays the sound `name` once on musicPlayer and calls `action` after its length.
  void playMusic(const std::string& name, std::function<void()> action);
  /// Stops musicPlayer if it plays; the pending end-of-track call still fires.
  void stopMusic();
  /// While the game is paused (minimised, in the background) the music holds where it is and
  /// so does its end-of-track call; both go on when the game comes back.
  void onApplicationPause(bool paused) override;

  /// The sound of every button click.
  static constexpr const char* clickSound = "audio/click";
  /// Plays `name` through the instance, if there is one.
  static void play(const std::string& name);

 private:
  void scheduleMusicNext(float seconds);
};
