#pragma once
// A player with no idea of the puzzle: taps, holds, drags, scribbles, swipes, shakes and tilts
// drawn from a seeded generator and played through the same Actor the solvers use.
#include <cstdint>
#include <random>
#include <string>

#include "autoplay/Actor.h"
#include "velmora/Math.h"

namespace leveltest {

/// The kinds of random act, as bits of a set.
enum RandomAct : unsigned {
  kTap = 1u << 0,       // down and up on one spot
  kHold = 1u << 1,      // down on one spot for 0.3 to 2.5 s
  kDrag = 1u << 2,      // a straight stroke between two spots in 0.15 to 1 s
  kScribble = 1u << 3,  // a zigzag of 4 to 12 short strokes without lifting
  kSwipe = 1u << 4,     // a quick straight flick, sideways or up and down
  kShake = 1u << 5,     // one to four jolts of the phone
  kTilt = 1u << 6,      // a lean of up to 60 degrees any way, held, then upright again
  kAnyAct = (1u << 7) - 1,
};

class RandomPlayer {
 public:
  /// Plays inside `area` (screen pixels) with acts of the set `acts` only.
  RandomPlayer(autoplay::Actor& actor, vm::Rect area, std::uint32_t seed, unsigned acts = kAnyAct);

  /// One random act and the short pause after it; returns what it did, for a report.
  std::string act();

 private:
  RandomAct pick();
  float uniform(float lo, float hi);
  int between(int lo, int hi);
  vm::Vec2 anywhere();
  vm::Vec2 near(vm::Vec2 p, float reach);
  std::string scribble();
  std::string swipe();
  std::string shake();
  std::string tilt();

  autoplay::Actor& actor_;
  vm::Rect area_;
  std::mt19937 rng_;
  unsigned acts_;
};

}  // namespace leveltest
