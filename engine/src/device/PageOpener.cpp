#include "PageOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>

#include "velmora/Log.h"
#include "velmora/Worker.h"

extern char** environ;

namespace vm {
namespace {

using Clock = std::chrono::steady_clock;

std::atomic<int> gUndecided{0};

// Watches openers off the main thread and hands their failures back to it.
Worker& watcher() {
  static Worker w("page opener");
  w.start();
  return w;
}

struct Watch {
  pid_t pid = -1;
  bool decided = false;
  Clock::time_point deadline;
  std::string target;
  std::function<void()> onFailed;
};

void decide(Watch& w) {
  if (w.decided) return;
  w.decided = true;
  --gUndecided;
}

void poll(const std::shared_ptr<Watch>& w) {
  int status = 0;
  pid_t r = waitpid(w->pid, &status, WNOHANG);
  bool inTime = Clock::now() <= w->deadline;
  if (r < 0) {  // reaped elsewhere: nothing left to learn
    decide(*w);
    return;
  }
  if (r == w->pid) {
    bool failed = !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    if (failed && inTime) {
      Log::warning("the page opener failed (" +
                   (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                      : std::string("killed")) +
                   ") for " + w->target);
      PageOpener::reportFailure(std::move(w->onFailed));
    }
    decide(*w);
    return;
  }
  // Still running at the end of the grace: the browser it started is taken to be up.
  if (!inTime) decide(*w);
  // Quick while its answer still counts, then only so that it is reaped when it ends.
  auto again = std::chrono::milliseconds(inTime ? 50 : 1000);
  watcher().postAfter(again, [w] { poll(w); });
}

}  // namespace

bool PageOpener::launch(const std::string& program, const std::string& target,
                        std::function<void()> onFailed) {
  // Everything the child needs is prepared here: after fork only async-signal-safe calls.
  std::string arg0 = "xdg-open";
  char* argv[] = {arg0.data(), const_cast<char*>(target.c_str()), nullptr};
  pid_t child = fork();
  if (child < 0) {
    Log::error("Device.openUrl: fork failed");
    return false;
  }
  if (child == 0) {
    // Its own process group: a Ctrl+C meant for the game leaves the browser alone.
    setpgid(0, 0);
    int devnull = open("/dev/null", O_RDONLY);
    if (devnull >= 0) dup2(devnull, STDIN_FILENO);
    execve(program.c_str(), argv, environ);
    _exit(127);
  }
  auto w = std::make_shared<Watch>();
  w->pid = child;
  w->deadline = Clock::now() + std::chrono::milliseconds(kGraceMs);
  w->target = target;
  w->onFailed = std::move(onFailed);
  ++gUndecided;
  watcher().post([w] { poll(w); });
  return true;
}

void PageOpener::reportFailure(std::function<void()> onFailed) {
  if (onFailed) watcher().post([] {}, std::move(onFailed));
}

int PageOpener::undecided() { return gUndecided.load(); }

}  // namespace vm
