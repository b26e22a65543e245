// Every piece a finger drags in any level stays where a finger can pick it up again: dragged
// past any edge of the level area (under the button bar, over the title bar, off the screen's
// sides) and let go there, enough of it is left inside the area for a fingertip.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levels/input/DragArea.h"
#include "levels/input/DragCompArea.h"
#include "levels/support/LevelFixture.h"
#include "velmora/Event.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

namespace leveltest {
namespace {

/// A fingertip on a phone, in level-area layout units (about 4 mm on a 750-unit-wide screen).
/// The rule keeps a little more, as bodies that the piece shoves may nudge it back.
constexpr float kFingertip = 50;

enum class Edge { Below, Above, Left, Right };

const char* nameOf(Edge e) {
  switch (e) {
    case Edge::Below:
      return "below";
    case Edge::Above:
      return "above";
    case Edge::Left:
      return "left";
    case Edge::Right:
      return "right";
  }
  return "?";
}

void addMoved(const vm::Event& event, std::vector<vm::Node*>& out) {
  for (const vm::Binding& b : event.bindings) {
    vm::Node* n = b.fixedArg.get();
    if (!b.method || b.method->name != "moveDragYun" || !b.hasFixedArg || !n) continue;
    if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
  }
}

/// The nodes the finger moves: the fixed arguments of the level's "moveDragYun" bindings.
void collectPieces(vm::Node* node, std::vector<vm::Node*>& out) {
  if (auto* comp = node->getComponent<DragCompArea>()) addMoved(comp->mouseMoveEvent, out);
  if (auto* area = node->getComponent<DragArea>()) addMoved(area->dragEvent, out);
  for (auto& child : node->children()) collectPieces(child.get(), out);
}

class DragReachTest : public LevelFixture, public testing::WithParamInterface<int> {
 protected:
  std::vector<vm::Node*> pieces() {
    std::vector<vm::Node*> out;
    if (vm::Node* level = stage_->level()) collectPieces(level, out);
    return out;
  }
  // A point just past `edge` of the level area, in line with `from`.
  vm::Vec2 pastEdge(Edge edge, vm::Vec2 from) {
    vm::Rect area = stage_->area()->worldBounds();
    vm::Vec2 screen = actor.screen();
    switch (edge) {
      case Edge::Below:
        return {from.x, std::max(1.0f, area.y - 40)};
      case Edge::Above:
        return {from.x, std::min(screen.y - 1, area.y + area.h + 40)};
      case Edge::Left:
        return {1, from.y};
      case Edge::Right:
        return {screen.x - 1, from.y};
    }
    return from;
  }
  // How much of the piece lies inside the level area, and how much a finger needs, on one
  // axis: the whole piece when it is smaller than a fingertip.
  void expectInReach(vm::Node* piece, const std::string& what) {
    vm::Rect area = stage_->area()->worldBounds();
    float pixelsPerUnit = area.w / autoplay::LevelStage::kWidth;
    vm::Rect p = piece->worldBounds();
    float insideX = std::min(p.x + p.w, area.x + area.w) - std::max(p.x, area.x);
    float insideY = std::min(p.y + p.h, area.y + area.h) - std::max(p.y, area.y);
    float needX = std::min(p.w, kFingertip * pixelsPerUnit) - 0.5f;
    float needY = std::min(p.h, kFingertip * pixelsPerUnit) - 0.5f;
    EXPECT_GE(insideX, needX) << what << ": " << piece->path();
    EXPECT_GE(insideY, needY) << what << ": " << piece->path();
  }
};

TEST_P(DragReachTest, EveryDraggedPieceStaysInReach) {
  int id = GetParam();
  ASSERT_NE(load(id), nullptr);
  size_t count = pieces().size();
  if (count == 0) GTEST_SKIP() << id << " has no piece that follows the finger";
  for (Edge edge : {Edge::Below, Edge::Above, Edge::Left, Edge::Right}) {
    for (size_t i = 0; i < count; ++i) {
      ASSERT_NE(load(id), nullptr);
      vm::Node* piece = pieces()[i];
      if (!piece->activeInHierarchy()) continue;
      vm::Vec2 from = piece->worldBounds().center();
      actor.drag(from, pastEdge(edge, from));
      // Judged as let go: what the level then does with it (a snap home, a fall, a push from
      // another body) is the level's own.
      if (piece->activeInHierarchy()) expectInReach(piece, "dragged " + std::string(nameOf(edge)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, DragReachTest, testing::Range(1001, 1081),
                         [](const testing::TestParamInfo<int>& info) {
                           return "GK" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace leveltest
