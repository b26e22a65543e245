// What a finger presses in any level is what it sees: a press anywhere on the picture of a
// touch area reaches that area, and an area drawn invisible stands exactly over the picture it
// answers for (or over the whole level, for a catch-all or a swipe).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "levels/support/LevelFixture.h"
#include "velmora/CanvasGroup.h"
#include "velmora/Collider2D.h"
#include "velmora/ColliderEvents.h"
#include "velmora/EventSystem.h"
#include "velmora/Graphic.h"
#include "velmora/Image.h"
#include "velmora/Node.h"
#include "velmora/Physics2D.h"
#include "velmora/PointerEvents.h"
#include "velmora/Text.h"

namespace leveltest {
namespace {

/// The invisible touch areas with no picture of their own, by level and node name, and the
/// pictures each answers for; none listed: the area is the whole level.
const std::map<std::string, std::vector<std::string>>& tiedPictures() {
  static const std::map<std::string, std::vector<std::string>> ties = {
      {"1010/btn_click", {}},  // every tap that misses the right spot
      {"1027/bg", {}},         // the swipe
      {"1031/Prop", {"img_q1", "img_q2"}},
      {"1050/btn_fz", {"img_fz"}},
      {"1075/bg", {}},
  };
  return ties;
}

/// How far (layout units) an invisible area may reach past its pictures: a fingertip's slack.
constexpr float kSlack = 30;

template <class H>
bool has(const vm::Node* n) {
  for (auto& c : n->components())
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}

bool takesPresses(const vm::Node* n) {
  return has<vm::IPointerDownHandler>(n) || has<vm::IPointerClickHandler>(n) ||
         has<vm::IDragHandler>(n);
}

/// The node a press on `hit` goes to, as the event system bubbles it.
const vm::Node* receiver(const vm::Node* hit) {
  for (const vm::Node* n = hit; n; n = n->parent())
    if (takesPresses(n)) return n;
  return nullptr;
}

float groupAlphaOf(const vm::Node* n) {
  float a = 1;
  for (; n; n = n->parent())
    if (auto* g = n->getComponent<vm::CanvasGroup>()) a *= g->alpha;
  return a;
}

/// Whether the element draws something a player sees (an invisible one only catches presses).
bool visible(const vm::Graphic* g) {
  if (!g || !g->isActiveAndEnabled() || g->color.a * groupAlphaOf(g->node()) <= 0.01f) return false;
  if (auto* text = dynamic_cast<const vm::Text*>(g)) return !text->text.empty();
  return true;
}

bool drawsItself(const vm::Node* n) {
  for (auto& c : n->components())
    if (visible(dynamic_cast<const vm::Graphic*>(c.get()))) return true;
  return false;
}

/// The visible pictures inside the area's own subtree (its image, or the pictures it holds).
void ownPictures(const vm::Node* n, std::vector<const vm::Node*>& out) {
  if (!n->activeInHierarchy()) return;
  if (drawsItself(n)) out.push_back(n);
  for (auto& child : n->children()) ownPictures(child.get(), out);
}

vm::Rect unite(const vm::Rect& a, const vm::Rect& b) {
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

/// The centre and four points a quarter in from the corners: where fingers land on a picture.
std::vector<vm::Vec2> pressPoints(const vm::Rect& r) {
  std::vector<vm::Vec2> out{r.center()};
  for (float fx : {0.25f, 0.75f})
    for (float fy : {0.25f, 0.75f}) out.push_back({r.x + r.w * fx, r.y + r.h * fy});
  return out;
}

class TouchAreaTest : public LevelFixture, public testing::WithParamInterface<int> {
 protected:
  void collectAreas(vm::Node* n, std::vector<vm::Node*>& out) {
    if (!n->activeInHierarchy()) return;
    auto* g = n->getComponent<vm::Graphic>();
    bool raycast = g && g->raycastTarget && g->isActiveAndEnabled();
    if ((raycast && takesPresses(n)) || has<vm::IColliderPointerHandler>(n)) out.push_back(n);
    for (auto& child : n->children()) collectAreas(child.get(), out);
  }

  /// Presses on `picture` at its press points must reach `area` unless something visible is
  /// drawn over the point (then the player sees that it is not the area's).
  void expectPressesReach(const vm::Node* area, const vm::Rect& picture, const std::string& what) {
    std::vector<vm::RaycastHit> hits;
    for (vm::Vec2 p : pressPoints(picture)) {
      if (has<vm::IColliderPointerHandler>(area)) {
        vm::Collider2D* c = vm::Physics2D::overlapScreenPoint(p);
        EXPECT_TRUE(c && c->node() == area) << what << ": a press at " << p.x << "," << p.y
                                            << " misses the collider of " << area->path();
        continue;
      }
      vm::EventSystem::raycastAll(p, hits);
      const vm::Node* to = nullptr;
      bool seenCover = false;
      for (const vm::RaycastHit& h : hits) {
        to = receiver(h.node);
        if (to == area) break;
        if (visible(h.graphic)) {
          seenCover = true;
          break;
        }
      }
      if (seenCover) continue;
      EXPECT_EQ(to, area) << what << ": a press at " << p.x << "," << p.y << " on the picture of "
                          << area->path() << " goes to "
                          << (to ? to->path() : std::string("nothing"));
    }
  }
};

TEST_P(TouchAreaTest, APressOnEachTouchAreasPictureReachesItAndNoInvisibleAreaStraysFromIt) {
  int id = GetParam();
  vm::Node* level = load(id);
  ASSERT_NE(level, nullptr);
  vm::Rect whole = stage_->area()->worldBounds();
  float pixelsPerUnit = whole.w / autoplay::LevelStage::kWidth;
  std::vector<vm::Node*> areas;
  collectAreas(level, areas);
  for (vm::Node* area : areas) {
    std::string key = std::to_string(id) + "/" + area->name;
    std::vector<const vm::Node*> pictures;
    ownPictures(area, pictures);
    auto tie = tiedPictures().find(key);
    if (pictures.empty()) {
      if (tie == tiedPictures().end()) {
        ADD_FAILURE() << key << ": an invisible touch area that answers for no picture";
        continue;
      }
      for (const std::string& name : tie->second) {
        vm::Node* p = level->find(name);
        if (!p) ADD_FAILURE() << key << ": no picture " << name;
        if (p) pictures.push_back(p);
      }
    }
    vm::Rect touch = area->worldBounds();
    if (pictures.empty()) {
      // A catch-all or a swipe: the whole level and nothing more.
      EXPECT_GE(touch.w, whole.w - 1) << key;
      EXPECT_GE(touch.h, whole.h - 1) << key;
      continue;
    }
    vm::Rect drawn = pictures.front()->worldBounds();
    for (const vm::Node* p : pictures) drawn = unite(drawn, p->worldBounds());
    if (tie != tiedPictures().end()) {
      float slack = kSlack * pixelsPerUnit;
      EXPECT_LE(drawn.y + drawn.h, touch.y + touch.h + 1) << key << ": picture sticks out above";
      EXPECT_GE(drawn.y, touch.y - 1) << key << ": picture sticks out below";
      EXPECT_GE(drawn.x, touch.x - 1) << key << ": picture sticks out left";
      EXPECT_LE(drawn.x + drawn.w, touch.x + touch.w + 1) << key << ": picture sticks out right";
      EXPECT_LE(touch.h, drawn.h + 2 * slack) << key << ": area reaches far past the picture";
      EXPECT_LE(touch.w, drawn.w + 2 * slack) << key << ": area reaches far past the picture";
    }
    for (const vm::Node* p : pictures) expectPressesReach(area, p->worldBounds(), key);
  }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, TouchAreaTest, testing::Range(1001, 1081),
                         [](const testing::TestParamInfo<int>& info) {
                           return "GK" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace leveltest
