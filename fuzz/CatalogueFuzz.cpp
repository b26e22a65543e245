// The level catalogue text, as the resource check and the start-up read it.
#include <stdexcept>

#include "FuzzEnv.h"
#include "core/ConfigManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzenv::setUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = fuzzenv::text(data, size);
  ConfigManager::checkCatalogueText(text);
  try {
    ConfigManager::parseCatalogue(text);
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
