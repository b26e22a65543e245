/*
 * Runs the built program through a shell pipe and gathers its output and exit status.
 */
#include "support/VelmoraRun.h"

#include <sys/wait.h>

#include <cstdio>

namespace vmtest {

Outcome velmora(const std::string& dir, const std::string& args, const std::string& env) {
  // The quotes let dir hold spaces, while args and env stay bare so the shell splits them.
  std::string command = "cd '" + dir + "' && env " + env + " timeout 60 '" +
                        std::string(VELMORA_BINARY_DIR) + "/velmora' " + args + " 2>&1";
  Outcome run;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return run;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) run.output.append(buf, n);
  int status = pclose(p);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace vmtest
