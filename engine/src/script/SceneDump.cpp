// The script runner's `dump`: a JSON summary of the frame, the scene and the game's providers.
#include <algorithm>
#include <cmath>

#include "script/SceneQuery.h"
#include "velmora/App.h"
#include "velmora/Engine.h"
#include "velmora/Node.h"
#include "velmora/ScriptRunner.h"
#include "velmora/Text.h"
#include "velmora/Time.h"

using json = nlohmann::ordered_json;

namespace vm {
namespace {

// Two decimals keep the dump readable and stable across runs of the same script.
double tidy(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

json summary(const Node* n) {
  json j = json::object();
  j["name"] = n->name;
  j["path"] = scenePath(n);
  bool active = n->activeInHierarchy();
  j["active"] = active;
  if (n->isRect()) {
    Rect b = n->worldBounds();
    j["rect"] = {tidy(b.x), tidy(b.y), tidy(b.w), tidy(b.h)};
  } else {
    Vec2 p = ScriptRunner::screenPoint(n);
    j["pos"] = {tidy(p.x), tidy(p.y)};
  }
  j["onScreen"] = ScriptRunner::onScreen(n);
  json texts = json::array();
  for (auto& c : n->components())
    if (auto* t = dynamic_cast<const Text*>(c.get()); t && t->alive()) texts.push_back(t->text);
  if (!texts.empty()) j["texts"] = texts;
  // An inactive node is listed so checks can see it, but not what lies below it.
  if (!active) return j;
  json children = json::array();
  for (auto& c : n->children())
    if (!c->destroyQueued()) children.push_back(summary(c.get()));
  if (!children.empty()) j["children"] = children;
  return j;
}

}  // namespace

json ScriptRunner::dump() {
  Engine& e = Engine::instance();
  json j = json::object();
  j["frame"] = Time::frameCount();
  j["time"] = tidy(Time::time());
  Vec2 screen = e.screenSize();
  j["screen"] = {static_cast<int>(screen.x), static_cast<int>(screen.y)};
  if (!e.initialized()) return j;
  j["ui"] = summary(e.canvas());
  json world = json::array();
  for (auto& c : e.root()->children())
    if (c.get() != e.canvas() && !c->destroyQueued()) world.push_back(summary(c.get()));
  j["world"] = world;
  nlohmann::json provided = App::providerDumps();
  for (auto& [name, value] : provided.items()) j[name] = json(value);
  return j;
}

}  // namespace vm
