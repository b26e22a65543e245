/*
 * Loads the level catalogue from a JSON resource and serves its entries by level number. Loading
 * and checking share one parser that throws on malformed input: loading logs the error and returns
 * false, while the checks return it as text, empty when nothing is wrong. The checks are stricter,
 * also refusing an empty catalogue, blank texts and ids out of order.
 */
#include "core/ConfigManager.h"

#include <stdexcept>

#include "velmora/JsonLimits.h"
#include "velmora/Log.h"
#include "velmora/Resources.h"

bool ConfigManager::initData() {
  // Cleared first, so a failed reload leaves no levels rather than the previous ones.
  gkVoAry.clear();
  auto text = vm::Resources::loadText(kCataloguePath);
  if (!text) return false;  // loadText has logged the missing resource
  try {
    gkVoAry = parseCatalogue(*text);
  } catch (const std::exception& e) {
    vm::Log::error(std::string("level catalogue ") + kCataloguePath + ": " + e.what());
    return false;
  }
  return true;
}

int32_t ConfigManager::getGKTotalNum() const { return static_cast<int32_t>(gkVoAry.size()); }

// Level numbers start at 1, so level 1 is element 0. The reference points into the list and must
// not be kept across another initData().
GkVo& ConfigManager::getGuankaVo(int32_t index) {
  if (index < 1 || index > getGKTotalNum())
    throw std::out_of_range("level number " + std::to_string(index) + " outside 1.." +
                            std::to_string(getGKTotalNum()));
  return gkVoAry[static_cast<size_t>(index - 1)];
}

std::vector<GkVo> ConfigManager::parseCatalogue(const std::string& text) {
  // Nesting depth is checked on the raw text, before the parser builds any values from it.
  if (std::string deep = vm::checkJsonDepth(text); !deep.empty()) throw std::invalid_argument(deep);
  // With exceptions turned off, bad syntax comes back as a discarded value.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) throw std::invalid_argument("not valid JSON");
  if (!doc.is_array()) throw std::invalid_argument("not a JSON array");
  std::vector<GkVo> out;
  out.reserve(doc.size());
  for (size_t i = 0; i < doc.size(); ++i) {
    try {
      out.push_back(GkVo::fromJson(doc[i]));
    } catch (const std::invalid_argument& e) {
      // Adds the entry's position, counted from 1, to the parser's message.
      throw std::invalid_argument("entry " + std::to_string(i + 1) + ": " + e.what());
    }
  }
  return out;
}

std::string ConfigManager::checkCatalogueText(const std::string& text) {
  const std::string name = std::string("resource \"") + kCataloguePath + "\": ";
  std::vector<GkVo> entries;
  try {
    entries = parseCatalogue(text);
  } catch (const std::exception& e) {
    return name + e.what();
  }
  if (entries.empty()) return name + "holds no levels";
  for (size_t i = 0; i < entries.size(); ++i) {
    const GkVo& vo = entries[i];
    std::string where =
        name + "entry " + std::to_string(i + 1) + " (id " + std::to_string(vo.id) + "): ";
    if (vo.title.empty()) return where + "empty \"title\"";
    if (vo.cont.empty()) return where + "empty \"cont\"";
    if (vo.gcont.empty()) return where + "empty \"gcont\"";
    // Equal ids are refused as well: 3 followed by 3 fails, while gaps such as 3 then 7 pass.
    if (i > 0 && vo.id <= entries[i - 1].id) return where + "ids must rise in play order";
  }
  return {};
}

std::string ConfigManager::checkCatalogue() {
  // Resolving first lets a missing file be told apart from one that exists but cannot be read.
  if (vm::Resources::resolve(kCataloguePath, {".json", ".txt"}).empty())
    return std::string("resource \"") + kCataloguePath + "\": missing under " +
           vm::Resources::root();
  auto text = vm::Resources::loadText(kCataloguePath);
  if (!text) return std::string("resource \"") + kCataloguePath + "\": unreadable";
  return checkCatalogueText(*text);
}
