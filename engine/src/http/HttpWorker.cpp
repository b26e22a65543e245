#include "http/HttpWorker.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "http/CurlLibrary.h"
#include "http/ReplyLimit.h"

namespace vm {
namespace {

constexpr long kConnectTimeoutMs = 10000;

const CurlLibrary& curl() { return CurlLibrary::instance(); }

// Strips both ends, including the line ending: " text/html\r\n" becomes "text/html", and a string
// of spaces becomes empty.
std::string trim(std::string s) {
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

}  // namespace

struct HttpWorker::Transfer {
  HttpJob job;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpResponse response;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  std::FILE* file = nullptr;
  // While not empty, names a file that the destructor has to delete.
  std::string tempPath;
  bool tooLarge = false;
  bool writeFailed = false;

  ~Transfer() {
    if (easy) curl().easy_cleanup(easy);
    if (headers) curl().slist_free_all(headers);
    if (file) std::fclose(file);
    if (!tempPath.empty()) std::remove(tempPath.c_str());
  }

  static size_t onBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    size_t n = size * count;
    if (t->file) {
      size_t written = std::fwrite(data, 1, n, t->file);
      if (written != n) t->writeFailed = true;
      return written;
    }
    if (!ReplyLimit::append(t->response.body, std::string_view(data, n))) {
      t->tooLarge = true;
      return 0;  // aborts the transfer with a write error: nothing more is read
    }
    return n;
  }

  static size_t onHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    size_t n = size * count;
    std::string line(data, n);
    // Each status line starts a new response (redirects, 100 Continue): keep the last one's.
    if (line.rfind("HTTP/", 0) == 0) {
      t->response.headers.clear();
      return n;
    }
    auto colon = line.find(':');
    // The blank line that ends the headers has no colon and is skipped here.
    if (colon == std::string::npos) return n;
    std::string name = trim(line.substr(0, colon));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Splitting at the first colon keeps later ones in the value: "X-Range: 1:2" is stored as
    // "x-range" and "1:2". Repeated headers stay as separate entries in order of arrival.
    t->response.headers.emplace_back(std::move(name), trim(line.substr(colon + 1)));
    return n;
  }
};

HttpWorker::HttpWorker(Worker::Mode mode) : loop_("http transfers", mode) {
  loop_.start();
  // libcurl is loaded by the worker's first task, beside the main thread's own work.
  loop_.post([this] {
    const CurlLibrary& lib = curl();
    CURLM* multi = lib.ok() ? lib.multi_init() : nullptr;
    if (!multi) {
      refusal_ = lib.ok() ? std::string("curl_multi_init failed") : lib.error;
      return refuseSlice();
    }
    multi_ = multi;
    if (loop_.threaded()) {
      // Sleeps in curl between slices: the thread is the transfers' own.
      while (pump(1000)) {
      }
    } else {
      pumpSlice();
    }
  });
}

HttpWorker::~HttpWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake();
  loop_.stop();
  auto* multi = static_cast<CURLM*>(multi_.load());
  if (!multi) return;
  // Shutting down: what is still running is dropped without a report.
  for (auto& t : active_) curl().multi_remove_handle(multi, t->easy);
  active_.clear();
  curl().multi_cleanup(multi);
}

// Without the library every request fails at once, with the reason, until the worker stops.
void HttpWorker::refuseSlice() {
  std::unique_lock lock(mutex_);
  for (;;) {
    for (auto& job : incoming_) {
      HttpResponse r;
      r.id = job.id;
      r.url = job.url;
      r.error = refusal_;
      finished_.push_back(std::move(r));
    }
    incoming_.clear();
    cancels_.clear();
    if (stop_) return;
    if (!loop_.threaded()) break;
    idle_.wait(lock);
  }
  lock.unlock();
  loop_.post([this] { refuseSlice(); });
}

void HttpWorker::pumpSlice() {
  // Without a thread of its own the worker must never wait: one slice a frame.
  if (pump(0)) loop_.post([this] { pumpSlice(); });
}

void HttpWorker::wake() {
  // Before the worker has its multi handle it has not read the queue yet; it will.
  if (void* multi = multi_.load()) curl().multi_wakeup(static_cast<CURLM*>(multi));
  std::lock_guard lock(mutex_);
  idle_.notify_all();
}

void HttpWorker::submit(HttpJob job) {
  {
    std::lock_guard lock(mutex_);
    incoming_.push_back(std::move(job));
  }
  wake();
}

// A queued job is erased on the spot. Otherwise a waiting reply is removed and the id passed to
// the worker, which ignores it if that transfer has already ended.
void HttpWorker::cancel(int id) {
  {
    std::lock_guard lock(mutex_);
    // Not started yet: simply forget it.
    auto it = std::find_if(incoming_.begin(), incoming_.end(),
                           [id](const HttpJob& j) { return j.id == id; });
    if (it != incoming_.end()) {
      incoming_.erase(it);
      return;
    }
    std::erase_if(finished_, [id](const HttpResponse& r) { return r.id == id; });
    cancels_.push_back(id);
  }
  wake();
}

std::vector<HttpResponse> HttpWorker::takeFinished() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

bool HttpWorker::pump(int waitMs) {
  auto* multi = static_cast<CURLM*>(multi_.load());
  std::vector<HttpJob> jobs;
  std::vector<int> cancels;
  {
    std::lock_guard lock(mutex_);
    if (stop_) return false;
    jobs.swap(incoming_);
    cancels.swap(cancels_);
  }
  for (int id : cancels) discard(id);
  for (auto& job : jobs) start(std::move(job));

  int running = 0;
  curl().multi_perform(multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl().multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    void* priv = nullptr;
    curl().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
    finish(static_cast<Transfer*>(priv), msg->data.result);
  }
  // Sleeps until a socket is ready, a wake-up arrives or curl's own timers are due.
  if (waitMs > 0) curl().multi_poll(multi, nullptr, 0, waitMs, nullptr);
  return true;
}

void HttpWorker::start(HttpJob job) {
  auto t = std::make_unique<Transfer>();
  t->job = std::move(job);
  t->response.id = t->job.id;
  t->response.url = t->job.url;
  auto fail = [&](std::string why) {
    t->response.error = std::move(why);
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(t->response));
  };

  if (!t->job.downloadPath.empty()) {
    // Written next to the target and renamed on success, so the target is never half a file.
    std::string pattern = t->job.downloadPath + ".part-XXXXXX";
    int fd = mkstemp(pattern.data());
    if (fd < 0)
      return fail("cannot create a file next to " + t->job.downloadPath + ": " +
                  std::strerror(errno));
    t->tempPath = pattern;
    t->file = fdopen(fd, "wb");
    if (!t->file) {
      ::close(fd);
      return fail("cannot write " + t->tempPath);
    }
  }

  CURL* e = curl().easy_init();
  if (!e) return fail("curl_easy_init failed");
  t->easy = e;
  curl().easy_setopt(e, CURLOPT_URL, t->job.url.c_str());
  curl().easy_setopt(e, CURLOPT_PRIVATE, t.get());
  curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirected upload could carry the player's logs to another host or over plain http:
  // uploads follow no redirect (the 3xx is their reply); downloads follow, but never from
  // https down to http.
  bool secure = t->job.url.rfind("https:", 0) == 0;
  curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
  curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, t->job.method == HttpMethod::Get ? 1L : 0L);
  curl().easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
  curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
  if (t->job.timeoutMs > 0) curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, t->job.timeoutMs);
  // Stated although they are curl's defaults: certificates and host names are always checked.
  curl().easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl().easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl().easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl().easy_setopt(e, CURLOPT_USERAGENT, "Velmora/1");
  // A reply that announces more than the limit is refused before its body is read.
  if (t->job.downloadPath.empty())
    curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                       static_cast<curl_off_t>(ReplyLimit::kMaxBodyBytes));
  curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
  curl().easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl().easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
  curl().easy_setopt(e, CURLOPT_HEADERDATA, t.get());

  if (t->job.method != HttpMethod::Get) {
    if (t->job.method == HttpMethod::Put)
      curl().easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
    else
      curl().easy_setopt(e, CURLOPT_POST, 1L);
    curl().easy_setopt(e, CURLOPT_POSTFIELDS, t->job.payload.data());
    curl().easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(t->job.payload.size()));
    // curl would wait up to a second for "100 Continue" before sending a large body.
    t->headers = curl().slist_append(t->headers, "Expect:");
  }
  for (const auto& line : t->job.headerLines)
    t->headers = curl().slist_append(t->headers, line.c_str());
  if (t->headers) curl().easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

  if (curl().multi_add_handle(static_cast<CURLM*>(multi_.load()), e) != CURLM_OK)
    return fail("curl_multi_add_handle failed");
  active_.push_back(std::move(t));
}

void HttpWorker::finish(Transfer* t, int curlCode) {
  curl().multi_remove_handle(static_cast<CURLM*>(multi_.load()), t->easy);
  HttpResponse& r = t->response;
  long status = 0;
  curl().easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = static_cast<int>(status);
  auto code = static_cast<CURLcode>(curlCode);
  if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    ReplyLimit::refuse(r);
  } else if (code != CURLE_OK || r.status == 0) {
    r.status = 0;
    if (t->writeFailed)
      r.error = "cannot write " + t->tempPath;
    else
      r.error = t->errorBuffer[0] ? t->errorBuffer : curl().easy_strerror(code);
  }
  if (t->file) {
    bool flushed = std::fclose(t->file) == 0;
    t->file = nullptr;
    if (r.status != 0 && r.status < 400 && flushed) {
      if (std::rename(t->tempPath.c_str(), t->job.downloadPath.c_str()) == 0) {
        t->tempPath.clear();
        r.file = t->job.downloadPath;
      } else {
        r.status = 0;
        r.error =
            "cannot rename the download to " + t->job.downloadPath + ": " + std::strerror(errno);
      }
    } else if (r.status != 0 && !flushed) {
      r.status = 0;
      r.error = "cannot write " + t->tempPath;
    } else if (r.status >= 400) {
      // The server's explanation is worth keeping; the temporary file goes with the transfer.
      if (std::FILE* in = std::fopen(t->tempPath.c_str(), "rb")) {
        r.body.resize(ReplyLimit::kMaxErrorBodyBytes);
        r.body.resize(std::fread(r.body.data(), 1, ReplyLimit::kMaxErrorBodyBytes, in));
        std::fclose(in);
      }
    }
  }
  {
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(r));
  }
  discard(t->job.id);
}

void HttpWorker::discard(int id) {
  auto it = std::find_if(active_.begin(), active_.end(), [id](auto& t) { return t->job.id == id; });
  if (it == active_.end()) return;
  curl().multi_remove_handle(static_cast<CURLM*>(multi_.load()), (*it)->easy);
  active_.erase(it);
}

}  // namespace vm
