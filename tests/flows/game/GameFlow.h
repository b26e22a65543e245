#pragma once
// Helpers for the whole-game flows: seeding progress on disk, reading the home grid and
// running scripts that must pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "home/GameView.h"
#include "home/GkBtn.h"
#include "support/GameBoot.h"
#include "velmora/Image.h"
#include "velmora/Text.h"

namespace gameflow {

/// Runs a script on the game and fails the test with the runner's message when it fails.
inline void play(vmtest::GameBoot& game, const std::string& script) {
  vm::ScriptResult r = game.script(script);
  ASSERT_TRUE(r.ok) << r.message;
}

/// Boots once, lets `change` edit the game state, saves it as the game does, and shuts down:
/// the next start reads that progress from disk. Consent is given unless `change` says other.
inline void seed(vmtest::GameBoot& game, const std::function<void(GameManager&)>& change) {
  ASSERT_TRUE(game.start(1));
  GameManager& gm = GameManager::Instance();
  gm.privacyAgree = 1;
  change(gm);
  gm.localManager.saveStateData();
  gm.localManager.saveBaseData();
  ASSERT_TRUE(gm.localManager.saveData());
  game.shutdown();
}

/// What one grid button shows.
struct Cell {
  int gkIndex = 0;
  std::string number;
  bool locked = false;
  std::string sprite;  ///< the colour's sprite name under img/res/gksel/
  std::string mark;    ///< the corner mark's sprite name ("solved", "skipped"), "" for none
};

inline Cell cellOf(const GkBtn& btn) {
  Cell c;
  c.gkIndex = btn.gkIndex;
  c.number = btn.txt_num ? btn.txt_num->text : "?";
  c.locked = btn.img_suo && btn.img_suo->node()->activeSelf();
  std::string path = btn.img_bg ? btn.img_bg->sprite.path() : "";
  c.sprite = path.substr(path.rfind('/') + 1);
  if (btn.img_mark && btn.img_mark->node()->activeSelf()) {
    std::string mark = btn.img_mark->sprite.path();
    c.mark = mark.substr(mark.rfind('/') + 1);
  }
  return c;
}

/// The 20 buttons of the page on screen.
inline std::vector<Cell> grid(const GameView& home) {
  std::vector<Cell> out;
  for (auto& ref : home.gkBtnAry)
    if (const GkBtn* btn = ref.get()) out.push_back(cellOf(*btn));
  return out;
}

/// The cell the button rule gives level `n` (for comparing whole pages).
inline Cell expected(int n, const char* state) {
  std::string s = state;
  if (s == "locked") return {-1, "", true, "whjte", ""};
  // Colour is not the only sign: solved and skipped levels carry a mark of their own.
  return {n, std::to_string(n), false, s, s == "green" ? "solved" : s == "red" ? "skipped" : ""};
}

inline bool operator==(const Cell& a, const Cell& b) {
  return a.gkIndex == b.gkIndex && a.number == b.number && a.locked == b.locked &&
         a.sprite == b.sprite && a.mark == b.mark;
}

inline std::ostream& operator<<(std::ostream& os, const Cell& c) {
  return os << "{" << c.gkIndex << " \"" << c.number << "\" " << (c.locked ? "locked " : "")
            << c.sprite << (c.mark.empty() ? "" : " " + c.mark) << "}";
}

inline bool exists(const std::string& path) { return std::filesystem::exists(path); }

}  // namespace gameflow
