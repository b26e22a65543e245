// Solvers of the keypad levels: each reads the key labels on the screen, types the answer a
// player works out from the picture and presses OK. Where the picture hides its clue under
// something that can be dragged, the solver drags it aside first, as a player would.
#include <string>
#include <vector>

#include "autoplay/LevelActor.h"
#include "autoplay/Solver.h"
#include "velmora/Node.h"

namespace {

using autoplay::Actor;
using autoplay::LevelActor;

/// Taps the key whose label reads `value`, wherever it sits on the keypad.
void tapKey(LevelActor& gk, const std::string& value) {
  for (int i = 0;; ++i) {
    std::string key = "btnAry[" + std::to_string(i) + "]";
    if (!gk.tryFind(key)) break;
    if (gk.visible(key) && gk.text(key) == value) {
      gk.tap(key);
      return;
    }
  }
  throw autoplay::SolverError("no key on the screen reads " + value);
}

/// Clears, types the values key by key and presses OK.
void answer(Actor& actor, int level, const std::vector<std::string>& values) {
  LevelActor gk(actor, level);
  gk.tap("btn_cancel");
  for (const std::string& value : values) tapKey(gk, value);
  gk.tap("btn_ok");
}

/// Drags the named picture piece by `offset` screen pixels, uncovering what lies below.
void dragAside(Actor& actor, const std::string& piece, vm::Vec2 offset) {
  vm::Vec2 from = actor.point("@" + piece);
  actor.drag(from, {from.x + offset.x, from.y + offset.y}, 0.4f);
  actor.wait(0.2f);
}

}  // namespace

// The faces on the table are the opposites of the tops: 8 × 7 − 20.
AUTOPLAY_SOLVER(1006) { answer(actor, 1006, {"3", "6"}); }

// One bar of chocolate; "16" (its squares) is accepted too.
AUTOPLAY_SOLVER(1014) { answer(actor, 1014, {"1"}); }

// Nine chicks in the grass and three more under the hen, once she is moved.
AUTOPLAY_SOLVER(1016) {
  dragAside(actor, "Hen", {60, 175});
  answer(actor, 1016, {"1", "2"});
}

// A magnifier makes the lines bigger, not the angle between them.
AUTOPLAY_SOLVER(1017) {
  dragAside(actor, "Magnifier", {-294, -200});
  answer(actor, 1017, {"9", "0"});
}

// Bird 2, boy 2, chair 4, and under the tablecloth the table's 4 and a cat's 4.
AUTOPLAY_SOLVER(1030) {
  dragAside(actor, "Cloth", {-40, 250});
  answer(actor, 1030, {"1", "6"});
}

// Every month has a 28th day, not only February.
AUTOPLAY_SOLVER(1053) { answer(actor, 1053, {"1", "2"}); }

// The card under the cup lies upside down: its "666" is 999 the right way up.
AUTOPLAY_SOLVER(1040) {
  dragAside(actor, "Cup", {130, 120});
  answer(actor, 1040, {"9", "9", "9"});
}

// The wall clock says a quarter past three and the sun is up behind the curtain: 15:15.
AUTOPLAY_SOLVER(1064) {
  dragAside(actor, "Curtain", {20, 220});
  answer(actor, 1064, {"1", "5", "1", "5"});
}

// A boy shivers on a scorching day; behind the bush waits a tiger: 不寒而栗.
AUTOPLAY_SOLVER(1066) {
  dragAside(actor, "Bush", {-10, 230});
  answer(actor, 1066, {"不", "寒", "而", "栗"});
}

// The granny holds the door for a "sheep" that is a wolf under a sheepskin: 引狼入室.
AUTOPLAY_SOLVER(1067) {
  dragAside(actor, "Sheepskin", {-240, 200});
  answer(actor, 1067, {"引", "狼", "入", "室"});
}

// The official points at a deer (its antlers under the branch) and calls it a horse: 指鹿为马.
AUTOPLAY_SOLVER(1068) {
  dragAside(actor, "Branch", {-120, 100});
  answer(actor, 1068, {"指", "鹿", "为", "马"});
}

// Behind the leaf a mantis raises its arms against the oncoming cart: 螳臂挡车.
AUTOPLAY_SOLVER(1069) {
  dragAside(actor, "Leaf", {-150, 200});
  answer(actor, 1069, {"螳", "臂", "挡", "车"});
}

// Behind the cloud the mountain top bursts, and the ground below is split: 山崩地裂.
AUTOPLAY_SOLVER(1070) {
  dragAside(actor, "Cloud", {-300, 40});
  answer(actor, 1070, {"山", "崩", "地", "裂"});
}
