/*
 * Plays one level with its registered solver and turns the outcome into a LevelResult. A bus
 * listener records the frame of the first success post, a frame hook reports it to the caller, and
 * the verdict rests on that record, not on how the solver ended.
 */
#include "autoplay/LevelRun.h"

#include <memory>

#include "autoplay/Actor.h"
#include "autoplay/Solver.h"
#include "core/EventBus.h"
#include "core/GameEvent.h"
#include "velmora/Log.h"

namespace autoplay {

std::string LevelResult::line(int levelId) const {
  std::string id = std::to_string(levelId);
  switch (status) {
    case Status::Passed:
      return id + " passed in " + std::to_string(frames) + " frames";
    case Status::Failed:
      return id + " failed in " + std::to_string(frames) + " frames" +
             (reason.empty() ? "" : ": " + reason);
    case Status::Missing:
      break;
  }
  return id + " missing in " + std::to_string(frames) + " frames" +
         (reason.empty() ? "" : ": " + reason);
}

LevelResult runSolver(int levelId, Actor& actor, float settleSeconds,
                      const std::function<void()>& onSolved) {
  LevelResult result;
  const Solver* solver = Solvers::find(levelId);
  if (!solver) {
    result.reason = "no solver";
    return result;
  }
  int start = actor.frameCount();
  // -1 until the first post; then the frame it came in.
  auto solvedAt = std::make_shared<int>(-1);
  EventBus::Listener watch(solvedAt.get(), "autoplay.runSolver",
                           [solvedAt, &actor](const EventMsg&) {
                             if (*solvedAt < 0) *solvedAt = actor.frameCount();
                           });
  EventBus::Instance().addListener(GameEvent::Tan_guo, watch);
  bool reported = false;
  // The hook runs on every frame, so the flag keeps onSolved to one call.
  actor.setFrameHook([&] {
    if (reported || *solvedAt < 0) return;
    reported = true;
    if (onSolved) onSolved();
  });
  try {
    (*solver)(actor);
    // Returns early once the post has come; otherwise it gives the level time to finish its
    // reaction.
    actor.waitUntil([&] { return *solvedAt >= 0; }, settleSeconds);
  } catch (const SolverError& e) {
    result.reason = e.what();
  } catch (const std::exception& e) {
    result.reason = std::string("the solver threw: ") + e.what();
  }
  // The hook refers to locals of this function, so it must be cleared before returning, also after
  // a solver threw.
  actor.setFrameHook({});
  EventBus::Instance().removeListener(GameEvent::Tan_guo, watch);
  if (*solvedAt >= 0) {
    // With start 100 and the post at count 141, the result is 42 frames.
    result.status = LevelResult::Status::Passed;
    // The frame that posted is the one the count was taken in, so it is counted.
    result.frames = *solvedAt - start + 1;
    // A solver may throw after the level was solved; that still counts as passed.
    result.reason.clear();
    return result;
  }
  result.status = LevelResult::Status::Failed;
  result.frames = actor.frameCount() - start;
  if (result.reason.empty()) result.reason = "no \"tan_guo\" after the solver played";
  return result;
}

}  // namespace autoplay
