// The deciphered text of a game file, straight into the middle-JSON and record parsers (the
// cipher would hide nearly every mutation from them).
#include <stdexcept>

#include "FuzzEnv.h"
#include "core/LocalManager.h"
#include "core/SaveField.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzenv::setUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    LocalManager::Decoded file = LocalManager::decodePlain(fuzzenv::text(data, size));
    if (file.base.curGk < 1 || file.base.curGk > SaveField::kLevelLimit + 1) abort();
    if (file.base.maxSuccGK < 0 || file.base.maxSuccGK > SaveField::kLevelLimit) abort();
    if (file.base.gold < 0 || file.base.privacyAgree < 0 || file.base.privacyAgree > 1) abort();
    // A record read back must write the same record again.
    SaveBaseVo again = SaveBaseVo::fromJson(nlohmann::json::parse(file.base.toJson().dump()));
    if (again.toJson() != file.base.toJson()) abort();
  } catch (const std::exception&) {
  }
  return 0;
}
