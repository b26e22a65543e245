/*
 * Loads a fresh configuration on each call and collects its level ids in order.
 */
#include "levels/support/CatalogueIds.h"

#include "core/ConfigManager.h"

namespace leveltest {

std::vector<int> catalogueLevelIds() {
  ConfigManager config;
  config.initData();
  std::vector<int> ids;
  for (const GkVo& vo : config.gkVoAry) ids.push_back(vo.id);
  return ids;
}

}  // namespace leveltest
