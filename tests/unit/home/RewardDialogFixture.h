#pragma once
// The three reward dialogs built from their packaged templates on a headless engine, with a
// notice holder, the game state on a temporary data folder and counters of the events they post.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/BaseEventVo.h"
#include "core/GameManager.h"
#include "core/SaveBaseVo.h"
#include "unit/ui/game/GameUiFixture.h"

namespace vmtest {

class RewardDialogFixture : public GameUiFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  GameManager& gm() { return GameManager::Instance(); }
  /// A copy of the dialog template `name` (prefab/scene/main/<name>) under the canvas.
  template <class T>
  T& make(const std::string& name) {
    T* d = instantiate(name)->getComponent<T>();
    if (!d) throw std::runtime_error(name + " has no dialog script");
    return *d;
  }
  vm::Node* instantiate(const std::string& name);
  /// Clicks the AudioButton at `path` below the dialog's node.
  void click(const vm::Component& dialog, const std::string& path);
  /// Texts of the notices on screen.
  std::vector<std::string> notices() const;
  /// The base record of the game file on disk; none when no file was written.
  std::optional<SaveBaseVo> saved() const;
  /// Posts "AD_jl" as the reward-video provider does.
  static void postReward(const std::string& name, int amount = 2);
  /// What the next frame's drain of the main-thread queue does.
  static void drainMainThread();

  std::map<std::string, int> posts;
  std::vector<vm::Vec3> flights;
};

}  // namespace vmtest
