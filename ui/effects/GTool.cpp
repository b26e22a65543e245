/*
 * Hands out effects by key, instantiating a template only when the map holds no live one.
 */
#include "ui/effects/GTool.h"

#include "velmora/Log.h"
#include "velmora/Node.h"
#include "velmora/Template.h"

std::map<std::string, vm::Ref<Effect>> GTool::effectMap;

Effect* GTool::createEffect(vm::Node* effectCtn, const std::string& resId, int index) {
  // "fire" with index 2 gives "fire_2". The container is not in the key, so a later request naming
  // another container gets the existing effect.
  std::string key = resId + "_" + std::to_string(index);
  auto it = effectMap.find(key);
  // An effect destroyed with its container reads null and is made again.
  if (it != effectMap.end() && it->second) return it->second.get();
  vm::Node* copy = vm::Templates::instantiate("prefab/effect/skill/" + resId, effectCtn);
  if (!copy) return nullptr;
  auto* effect = copy->getComponent<Effect>();
  if (!effect) vm::Log::error("prefab/effect/skill/" + resId + " has no Effect");
  effectMap[key] = effect;
  return effect;
}
