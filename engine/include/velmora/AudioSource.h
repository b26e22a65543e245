#pragma once
#include <memory>
#include <string>
#include <vector>

#include "velmora/Audio.h"
#include "velmora/Component.h"

namespace vm {

class AudioClip;

/// A sound player on a node: plays its clip on a channel of its own and fires one-shots on
/// the shared effects channel. Everything it plays stops when it is disabled or destroyed.
class AudioSource : public Component {
 public:
  /// Load path of the clip play() uses ("audio/bg"); "" plays nothing.
  std::string clip;
  /// 0..1, times the master volume.
  float volume = 1;
  /// play() repeats the clip until stop().
  bool loop = false;
  /// Calls play() whenever the source becomes enabled.
  bool playOnAwake = false;

  /// Starts `clip` from the beginning (restarts it when already playing).
  void play();
  /// Stops the clip and the source's own one-shots.
  void stop();
  /// Holds the clip started by play() where it is, or lets it go on from there.
  void setPaused(bool paused);
  /// Plays the clip at `loadPath` once on the effects channel, at volume × `volumeScale`.
  void playOneShot(const std::string& loadPath, float volumeScale);
  /// Plays the clip at `loadPath` once on the effects channel at the source's volume. (Takes
  /// the path by value: template bindings pass their arguments as temporaries.)
  void playOneShot(std::string loadPath) { playOneShot(loadPath, 1.0f); }
  /// Plays `clip` once on the effects channel at volume × `volumeScale`; null plays nothing.
  void playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
  /// True while the clip started by play() sounds (one-shots do not count).
  bool isPlaying() const;
  /// The clip `clip` names (loaded and cached), null when empty or missing.
  std::shared_ptr<AudioClip> loadedClip() const;
  /// Length in seconds of the clip `clip` names, 0 when none.
  float clipLength() const;

  /// Plays when playOnAwake.
  void onEnable() override;
  /// Passes a plain write to `volume` on to the clip playing, once a frame.
  void update() override;
  /// Stops the clip and the one-shots (stop()).
  void onDisable() override;
  /// Stops the clip and the one-shots (stop()).
  void onDestroy() override;

 private:
  AudioVoice voice_;
  float appliedVolume_ = -1;
  std::vector<AudioVoice> oneShots_;
};

}  // namespace vm
