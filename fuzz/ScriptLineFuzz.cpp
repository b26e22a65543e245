// The script tokenizer and the command line: every line splits into words or says why not,
// and every argument list parses or names its problem.
#include "FuzzEnv.h"
#include "script/CommandLine.h"
#include "script/ScriptTokens.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzenv::setUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = fuzzenv::text(data, size);
  std::vector<std::string> words;
  std::vector<std::string> args;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string line =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (vm::tokenizeScriptLine(line, words).empty())
      for (const std::string& w : words) args.push_back(w);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  vm::CommandLine cl;
  cl.parse(args);
  return 0;
}
