// The start of a picture file, as the limits judge it before any decoder runs: the PNG and the
// SVG header checks, and the whole file check on the same bytes written out.
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "FuzzEnv.h"
#include "velmora/PictureLimits.h"

namespace {

// What passes must be within the limits it enforces.
void accepted(const std::string& problem, vm::Vec2 size) {
  if (!problem.empty()) return;
  if (!(size.x > 0) || !(size.y > 0) ||
      static_cast<double>(size.x) * size.y > static_cast<double>(vm::PictureLimits::kMaxPixels))
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzenv::setUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string head = fuzzenv::text(data, size);
  vm::Vec2 png{0, 0}, svg{0, 0}, file{0, 0};
  accepted(vm::PictureLimits::checkPngHeader(head, &png), png);
  accepted(vm::PictureLimits::checkSvgHeader(head, &svg), svg);
  static const std::string path = fuzzenv::setUp() + "/picture";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << head;
  bool isSvg = size > 0 && data[0] == '<';
  accepted(vm::PictureLimits::checkFile(path, isSvg, &file), file);
  return 0;
}
