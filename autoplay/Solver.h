#pragma once
#include <functional>
#include <vector>

namespace autoplay {

class Actor;

/// Plays one level as a player would: it looks at the screen through the Actor (node names,
/// template fields, on-screen rectangles) and acts through taps, drags, presses and the
/// motion sensor. It never calls level code nor reads level state. A solver that cannot find
/// what it looks for throws SolverError (the Actor does so for missing targets).
using Solver = std::function<void(Actor&)>;

/// The solvers by level id.
class Solvers {
 public:
  /// Registers the solver of `levelId`; a second one for the same id is refused (false).
  static bool add(int levelId, Solver solver);
  /// The solver of `levelId`, or null.
  static const Solver* find(int levelId);
  /// Every level id that has a solver, ascending.
  static std::vector<int> levels();
};

}  // namespace autoplay

/// Defines and registers the solver of one level:
///   AUTOPLAY_SOLVER(1001) { actor.tap("field:GK1001.btn_succ"); }
#define AUTOPLAY_SOLVER(id)                                   \
  static void autoplaySolve##id(::autoplay::Actor& actor);    \
  [[maybe_unused]] static const bool autoplayRegistered##id = \
      ::autoplay::Solvers::add(id, &autoplaySolve##id);       \
  static void autoplaySolve##id([[maybe_unused]] ::autoplay::Actor& actor)
