#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/GkVo.h"

/// The level catalogue: every level in play order, addressed by 1-based level number.
class ConfigManager {
 public:
  /// Load path of the catalogue resource.
  static constexpr const char* kCataloguePath = "config/gk";

  /// Entries in file order; empty until initData.
  std::vector<GkVo> gkVoAry;

  /// Loads "config/gk" and replaces gkVoAry with its entries. On a missing or malformed
  /// resource logs an error naming it, leaves gkVoAry empty and returns false.
  bool initData();
  /// Number of entries.
  int32_t getGKTotalNum() const;
  /// The entry at 1-based `index` (itself, not a copy). Throws std::out_of_range outside
  /// 1 … getGKTotalNum(); callers check first.
  GkVo& getGuankaVo(int32_t index);

  /// Parses a catalogue text: a JSON array of {"id", "title", "cont", "gcont"} objects.
  /// Throws std::invalid_argument naming the entry and what is wrong with it.
  static std::vector<GkVo> parseCatalogue(const std::string& text);
  /// Packaging check of "config/gk": empty when it is fit to run with, otherwise a message
  /// naming the resource and the problem (missing, not JSON, an entry of the wrong shape, an
  /// empty text, ids not rising).
  static std::string checkCatalogue();
  /// The same check on a catalogue text.
  static std::string checkCatalogueText(const std::string& text);
};
