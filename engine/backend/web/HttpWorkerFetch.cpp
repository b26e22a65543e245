// The browser's transfers: Emscripten's fetch API (an XMLHttpRequest behind it) in place of
// curl. The browser runs them beside the page and calls back between frames, so no worker is
// needed: replies queue up for Http's delivery in the next frame like the desktop's.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "http/HttpWorker.h"
#include "http/ReplyLimit.h"
#include "velmora/FileWrite.h"

namespace vm {
namespace {

std::string trim(std::string s) {
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

const char* methodName(HttpMethod m) {
  switch (m) {
    case HttpMethod::Post:
      return "POST";
    case HttpMethod::Put:
      return "PUT";
    default:
      return "GET";
  }
}

}  // namespace

struct HttpWorker::Transfer {
  HttpWorker* owner = nullptr;
  HttpJob job;
  // "Name", "value", ..., nullptr: what the fetch attributes point at while it runs.
  std::vector<std::string> headerText;
  std::vector<const char*> headerPointers;
  emscripten_fetch_t* fetch = nullptr;
  bool cancelled = false;
  // Closing a fetch that is still running calls its error handler at once: that call is ours.
  bool closing = false;

  static void onDone(emscripten_fetch_t* f) {
    auto* t = static_cast<Transfer*>(f->userData);
    if (t->closing) return;
    if (t->owner) {
      t->owner->finish(t, 0);
      return;
    }
    // Its worker is gone (the engine shut down): nobody waits for the reply.
    t->close();
    std::erase_if(orphans(), [t](const auto& o) { return o.get() == t; });
  }
  // Transfers still running when their worker went: a fetch is never closed while the browser
  // may still start it (it would call back into freed memory), so they run out here.
  static std::vector<std::unique_ptr<Transfer>>& orphans() {
    static std::vector<std::unique_ptr<Transfer>> left;
    return left;
  }
  void close() {
    if (!fetch) return;
    closing = true;
    emscripten_fetch_close(std::exchange(fetch, nullptr));
  }
};

HttpWorker::HttpWorker(Worker::Mode mode) : loop_("http transfers", mode) {}

HttpWorker::~HttpWorker() {
  // Nothing is reported for what was still running.
  for (auto& t : active_) {
    t->owner = nullptr;
    Transfer::orphans().push_back(std::move(t));
  }
  active_.clear();
}

void HttpWorker::wake() {}

void HttpWorker::submit(HttpJob job) { start(std::move(job)); }

void HttpWorker::cancel(int id) {
  std::lock_guard lock(mutex_);
  std::erase_if(finished_, [id](const HttpResponse& r) { return r.id == id; });
  // Left to run out: its reply is dropped when it comes (closing it from here could race the
  // browser's own callback).
  for (auto& t : active_)
    if (t->job.id == id) t->cancelled = true;
}

std::vector<HttpResponse> HttpWorker::takeFinished() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

void HttpWorker::start(HttpJob job) {
  auto t = std::make_unique<Transfer>();
  t->owner = this;
  t->job = std::move(job);
  for (const std::string& line : t->job.headerLines) {
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    t->headerText.push_back(trim(line.substr(0, colon)));
    t->headerText.push_back(trim(line.substr(colon + 1)));
  }
  for (const std::string& s : t->headerText) t->headerPointers.push_back(s.c_str());
  t->headerPointers.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, methodName(t->job.method));
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.requestHeaders = t->headerPointers.data();
  if (t->job.method != HttpMethod::Get) {
    attr.requestData = t->job.payload.data();
    attr.requestDataSize = t->job.payload.size();
  }
  attr.timeoutMSecs = t->job.timeoutMs > 0 ? static_cast<unsigned long>(t->job.timeoutMs) : 0;
  attr.userData = t.get();
  attr.onsuccess = &Transfer::onDone;
  attr.onerror = &Transfer::onDone;
  Transfer* raw = t.get();
  active_.push_back(std::move(t));
  raw->fetch = emscripten_fetch(&attr, raw->job.url.c_str());
  if (!raw->fetch) {
    HttpResponse r;
    r.id = raw->job.id;
    r.url = raw->job.url;
    r.error = "the browser refused the request";
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(r));
    discard(raw->job.id);
  }
}

void HttpWorker::finish(Transfer* t, int) {
  emscripten_fetch_t* f = t->fetch;
  HttpResponse r;
  r.id = t->job.id;
  r.url = t->job.url;
  r.status = f ? f->status : 0;
  if (f && r.status != 0) {
    size_t length = emscripten_fetch_get_response_headers_length(f);
    std::string raw(length + 1, '\0');
    emscripten_fetch_get_response_headers(f, raw.data(), raw.size());
    raw.resize(length);
    for (size_t at = 0; at < raw.size();) {
      size_t end = raw.find('\n', at);
      if (end == std::string::npos) end = raw.size();
      std::string line = raw.substr(at, end - at);
      at = end + 1;
      size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      std::string name = trim(line.substr(0, colon));
      std::transform(name.begin(), name.end(), name.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      r.headers.emplace_back(std::move(name), trim(line.substr(colon + 1)));
    }
    size_t bytes = static_cast<size_t>(f->numBytes);
    if (bytes > ReplyLimit::kMaxBodyBytes) {
      ReplyLimit::refuse(r);
    } else if (!t->job.downloadPath.empty() && r.status < 400) {
      FileWriteResult w = FileWrite::replace(t->job.downloadPath, std::string_view(f->data, bytes));
      if (w) {
        r.file = t->job.downloadPath;
      } else {
        r.status = 0;
        r.error = "cannot write " + t->job.downloadPath + ": " + w.error;
      }
    } else {
      r.body.assign(f->data, t->job.downloadPath.empty()
                                 ? bytes
                                 : std::min(bytes, ReplyLimit::kMaxErrorBodyBytes));
    }
  } else {
    // The browser tells a page nothing more (no connection, refused by CORS, timed out).
    r.status = 0;
    r.error = f && f->statusText[0] ? f->statusText : "the request failed in the browser";
  }
  bool keep = !t->cancelled;
  t->close();
  if (keep) {
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(r));
  }
  discard(t->job.id);
}

void HttpWorker::discard(int id) {
  auto it = std::find_if(active_.begin(), active_.end(), [id](auto& t) { return t->job.id == id; });
  if (it != active_.end()) active_.erase(it);
}

}  // namespace vm
