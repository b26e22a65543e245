// Scripts on the live game, a fresh start for each input and at most a few hundred frames.
// Lines that write files are dropped: a fuzzed path may name any file the process can write.
#include <sstream>

#include "FuzzEnv.h"
#include "script/ScriptTokens.h"
#include "support/GameBoot.h"

namespace {
constexpr int kFrameLimit = 240;

std::string withoutFileWrites(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  std::vector<std::string> words;
  for (std::string line; std::getline(in, line);) {
    if (vm::tokenizeScriptLine(line, words).empty() && !words.empty() &&
        (words[0] == "screenshot" || (words[0] == "dump" && words.size() > 1)))
      continue;
    out += line;
    out += '\n';
  }
  return out;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzenv::setUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;     // long scripts only cost time
  static vmtest::GameBoot game;  // its data folder goes at exit
  if (!game.start(2)) abort();
  vm::ScriptRunner runner;
  std::ostringstream sink;
  runner.setOutput(&sink);
  runner.setFrameLimit(kFrameLimit);
  vm::ScriptResult r =
      runner.run(withoutFileWrites(fuzzenv::text(data, size)), game.dataDir(), "fuzz");
  if (r.frames > kFrameLimit) abort();
  game.shutdown();
  return 0;
}
