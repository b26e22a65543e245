// velmora-devserver: the time server and the report server on this machine, for local runs.
#include <pthread.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "DevServer.h"

namespace {

// The stream is a parameter because --help prints to stdout, while a mistake on the command line
// prints to stderr.
void usage(std::FILE* out) {
  std::fputs(
      "usage: velmora-devserver [options]\n"
      "  --port N            port to listen on (default 8360; 0 picks a free one)\n"
      "  --bind ADDR         address to listen on (default 127.0.0.1)\n"
      "  --storage DIR       where uploaded reports are stored (default ./devserver-uploads)\n"
      "  --time-offset-ms N  added to the clock in /timer replies\n"
      "  --max-body-bytes N  refuse larger request bodies with 413 (default 8388608)\n"
      "  --max-concurrent N  requests handled at once (default 4)\n"
      "limits on what one client may take (slow or endless requests never hold a worker):\n"
      "  --request-timeout-ms N  a request must arrive whole within N ms of its\n"
      "                      connection, however slowly it comes, else 408 (default 10000)\n"
      "  --max-header-bytes N  refuse a larger request head with 431 (default 16384)\n"
      "  --max-headers N     refuse more header fields with 431 (default 100)\n"
      "  --max-storage-bytes N  refuse uploads that would make the files in the storage\n"
      "                      folder larger with 507 (default 268435456)\n"
      "  --max-connections N  requests being received at once; more get 503 (default 64)\n"
      "fault modes:\n"
      "  --delay-ms N        wait N ms before every reply\n"
      "  --status N          answer every request with HTTP status N\n"
      "  --non-json          answer with a body that is not JSON\n"
      "  --errcode N         uploads answer {\"errCode\":N} and store nothing\n",
      out);
}

// Accepts a decimal number only if it uses up the whole text: "12x" stops at the x and "" leaves
// end at the start. errno is cleared first because strtoll() sets it on overflow but does not
// reset it on success. On failure out keeps its value.
bool parseInt(const char* text, long long min, long long max, long long& out) {
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(text, &end, 10);
  if (errno != 0 || !end || *end != '\0' || end == text || v < min || v > max) return false;
  out = v;
  return true;
}

}  // namespace

// Exits with 2 for a bad command line, 1 when the server cannot start and 0 after --help or a stop
// by signal.
int main(int argc, char** argv) {
  vm::DevServerOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Moves i on to the option's value, so the loop does not read that value as an option. It
    // gives null when the option is the last argument.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    // Prints its own message with the permitted range, so callers only have to return 2.
    auto number = [&](long long min, long long max, long long& out) {
      const char* v = value();
      if (v && parseInt(v, min, max, out)) return true;
      std::fprintf(stderr, "velmora-devserver: %s needs a number in [%lld, %lld]\n", arg.c_str(),
                   min, max);
      return false;
    };
    long long n = 0;
    if (arg == "--help" || arg == "-h") {
      usage(stdout);
      return 0;
    } else if (arg == "--port") {
      if (!number(0, 65535, n)) return 2;
      options.port = static_cast<int>(n);
    } else if (arg == "--bind") {
      const char* v = value();
      // Refuses an empty value as well as a missing one; the comma expression prints the usage and
      // then returns 2.
      if (!v || !*v) return usage(stderr), 2;
      options.bind = v;
    } else if (arg == "--storage") {
      const char* v = value();
      if (!v || !*v) return usage(stderr), 2;
      options.storage = v;
    } else if (arg == "--time-offset-ms") {
      // Negative offsets set the replies back. The bound leaves ample room to add the current time
      // in milliseconds without overflowing 64 bits.
      if (!number(-(1LL << 50), 1LL << 50, n)) return 2;
      options.timeOffsetMs = n;
    } else if (arg == "--max-body-bytes") {
      if (!number(0, 1LL << 32, n)) return 2;
      options.maxBodyBytes = static_cast<size_t>(n);
    } else if (arg == "--max-concurrent") {
      // Starts at 1, since with no request handled at once nothing would be answered.
      if (!number(1, 256, n)) return 2;
      options.maxConcurrent = static_cast<int>(n);
    } else if (arg == "--request-timeout-ms") {
      if (!number(1, 3600000, n)) return 2;
      options.requestTimeoutMs = static_cast<int>(n);
    } else if (arg == "--max-header-bytes") {
      if (!number(64, 1LL << 24, n)) return 2;
      options.maxHeaderBytes = static_cast<size_t>(n);
    } else if (arg == "--max-headers") {
      if (!number(1, 100000, n)) return 2;
      options.maxHeaderFields = static_cast<size_t>(n);
    } else if (arg == "--max-storage-bytes") {
      if (!number(0, 1LL << 50, n)) return 2;
      options.maxStorageBytes = static_cast<uint64_t>(n);
    } else if (arg == "--max-connections") {
      if (!number(1, 4096, n)) return 2;
      options.maxConnections = static_cast<int>(n);
    } else if (arg == "--delay-ms") {
      if (!number(0, 600000, n)) return 2;
      options.delayMs = static_cast<int>(n);
    } else if (arg == "--status") {
      // The range leaves out 0, which in the options means that this fault mode is off.
      if (!number(100, 599, n)) return 2;
      options.status = static_cast<int>(n);
    } else if (arg == "--non-json") {
      options.nonJson = true;
    } else if (arg == "--errcode") {
      // Unlike --status this accepts 0, which is the default and means a normal upload.
      if (!number(-1000000, 1000000, n)) return 2;
      options.errCode = static_cast<int>(n);
    } else {
      std::fprintf(stderr, "velmora-devserver: unknown option %s\n", arg.c_str());
      usage(stderr);
      return 2;
    }
  }

  // The server threads inherit this mask, so the signals reach only the sigwait below.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Has to run before server.start() creates threads, as a thread takes its mask from its creator.
  // A signal that arrives between here and the sigwait stays pending and is picked up there.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  // Declared before the server and so destroyed after it, because the log callback keeps a
  // reference to it.
  std::mutex outMutex;
  options.log = [&outMutex](const std::string& line) {
    std::lock_guard lock(outMutex);
    std::printf("%s\n", line.c_str());
    // Output to a pipe or file is block-buffered, so without the flush a reader would see the
    // lines late.
    std::fflush(stdout);
  };
  if (options.bind != "127.0.0.1" && options.bind != "::1" && options.bind != "localhost")
    std::fprintf(stderr,
                 "velmora-devserver: warning: listening on %s exposes it beyond this machine\n",
                 options.bind.c_str());

  // The server takes its options by value, so anything set on this object afterwards would not
  // reach it.
  vm::DevServer server(options);
  if (!server.start()) {
    std::fprintf(stderr, "velmora-devserver: %s\n", server.error().c_str());
    return 1;
  }
  {
    // The server is already running here and may be logging from its own threads.
    std::lock_guard lock(outMutex);
    // Printed after start() because with --port 0 the port is not known until the socket is bound.
    std::printf("velmora-devserver: listening on %s (storage %s)\n", server.baseUrl().c_str(),
                options.storage.c_str());
    std::fflush(stdout);
  }
  int received = 0;
  // The main thread sleeps here while the server's threads do the work.
  sigwait(&stopSignals, &received);
  // Must come before outMutex is taken: stop() waits for the server threads, and one of them
  // waiting to log a line would never finish if this thread held the lock.
  server.stop();
  std::lock_guard lock(outMutex);
  // The set holds only two signals, so anything but SIGINT is SIGTERM.
  std::printf("velmora-devserver: stopped (%s)\n", received == SIGINT ? "SIGINT" : "SIGTERM");
  std::fflush(stdout);
  return 0;
}
