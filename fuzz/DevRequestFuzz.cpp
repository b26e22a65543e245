// A request as the devserver receives it from any client: the head under its limits, then the
// body as an upload form.
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzEnv.h"
#include "RequestHead.h"
#include "UploadForm.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzenv::setUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes = fuzzenv::text(data, size);
  vm::RequestHead::Limits limits;
  // Small limits, so that the mutations reach them.
  limits.maxBytes = 512;
  limits.maxFields = 8;
  vm::RequestHead head;
  size_t used = 0;
  vm::RequestHead::Result r = vm::RequestHead::parse(bytes, limits, head, used);
  if (r != vm::RequestHead::Result::Complete) return 0;
  // What is taken never passes a limit or the bytes given.
  if (used > bytes.size() || used > limits.maxBytes || head.fields.size() > limits.maxFields)
    abort();
  if (head.target.empty() || head.target[0] != '/') abort();
  std::string type = head.field("content-type");
  if (type.empty()) type = "multipart/form-data; boundary=b";
  std::string_view body = std::string_view(bytes).substr(used);
  if (auto parts = vm::UploadForm::parse(type, body)) {
    size_t total = 0;
    for (const auto& p : *parts) total += p.content.size() + p.name.size();
    if (total > body.size()) abort();
  }
  return 0;
}
