/*
 * Sends HTTP requests through a background worker and delivers the replies on the main thread.
 * send checks a request, stores its callback and owner under a new id and submits a plain job;
 * each frame deliverFinished drops entries whose owner is gone, matches finished replies to
 * entries by id and runs the callbacks. The entry decides delivery: once it is removed, a late
 * reply is ignored. State is shared under one mutex, and requests are accepted only between
 * installHttp and uninstallHttp.
 */
#include "velmora/Http.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>

#include "Subsystems.h"
#include "http/HttpWorker.h"
#include "http/Multipart.h"
#include "velmora/Component.h"
#include "velmora/Engine.h"
#include "velmora/Log.h"
#include "velmora/Object.h"
#include "velmora/Settings.h"

namespace vm {
namespace {

struct Entry {
  Ref<Component> owner;
  // Separates a request sent without an owner from one whose owner was destroyed; the reference
  // alone reads as null in both cases.
  bool owned = false;
  bool dropIfInactive = false;
  std::string url;
  Http::Callback done;

  // An ownerless request is never dropped here. An inactive owner counts as gone only if the
  // request asked for that.
  bool ownerGone() const {
    if (!owned) return false;
    Component* c = owner.get();
    return !c || (dropIfInactive && !c->isActiveAndEnabled());
  }
};

struct State {
  std::mutex mutex;
  bool installed = false;
  int hookId = 0;
  std::unique_ptr<HttpWorker> worker;  // started by the first request of a run
  std::map<int, Entry> entries;        // sent, not yet delivered or dropped
};

// Never destroyed: requests may be cancelled from static destructors at exit.
State& state() {
  static State* s = new State;
  return *s;
}

// Ids start at 1 because send returns 0 for a request that was not sent.
std::atomic<int> gNextId{1};

bool hasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// Delivered on the main thread in the update phase. Owners are checked here, every frame, so a
// destroyed owner's transfer stops soon instead of running to its end.
void deliverFinished() {
  auto& s = state();
  std::vector<std::pair<Entry, HttpResponse>> ready;
  std::vector<Entry> dropped;
  {
    // The worker's own mutex is taken while this one is held, here and in send and cancel. The
    // worker thread never takes this one, so the two cannot deadlock; keep that order.
    std::lock_guard lock(s.mutex);
    if (!s.worker) return;
    for (auto it = s.entries.begin(); it != s.entries.end();) {
      if (!it->second.ownerGone()) {
        ++it;
        continue;
      }
      s.worker->cancel(it->first);
      dropped.push_back(std::move(it->second));
      it = s.entries.erase(it);
    }
    for (auto& r : s.worker->takeFinished()) {
      auto it = s.entries.find(r.id);
      // For example, request 7 may complete just after cancel(7) removed its entry but before the
      // worker saw the cancellation.
      if (it == s.entries.end()) continue;  // cancelled meanwhile
      // Entries leave the map before their callbacks run, so pending() no longer counts them and
      // cancelling them has no effect.
      ready.emplace_back(std::move(it->second), std::move(r));
      s.entries.erase(it);
    }
  }
  dropped.clear();  // callbacks are freed outside the lock: their captures may call back in
  for (auto& [entry, response] : ready) {
    // An earlier callback of this frame may have destroyed this one's owner.
    if (entry.ownerGone() || !entry.done) continue;
    // Lambdas capture the bindings by name only from C++20 compilers that allow it (not clang 14).
    guarded("Http reply from " + entry.url, [&e = entry, &r = response] { e.done(r); });
  }
}

}  // namespace

// Compares names without regard to case and returns the first match. A missing header and an empty
// one both give an empty string.
std::string HttpResponse::header(const std::string& name) const {
  auto equal = [](const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) ==
                    std::tolower(static_cast<unsigned char>(y));
           });
  };
  for (const auto& [key, value] : headers)
    if (equal(key, name)) return value;
  return {};
}

// Returns the request's id, or 0 if it was refused, in which case the callback never runs. The
// checks come before anything is registered, so a refusal leaves nothing to undo.
int Http::send(HttpRequest request, Callback done) {
  if (request.owner && !request.owner->alive()) return 0;
  for (const auto& [name, value] : request.headers) {
    // A line break would end the header line early and start another, and a colon in the name
    // would move the split between name and value.
    if (name.empty() || hasLineBreak(name) || hasLineBreak(value) ||
        name.find(':') != std::string::npos) {
      Log::error("Http: invalid request header \"" + name + "\"; request to " + request.url +
                 " not sent");
      return 0;
    }
  }
  if (!request.downloadPath.empty() && request.method != HttpMethod::Get) {
    Log::error("Http: only GET downloads to a file; request to " + request.url + " not sent");
    return 0;
  }

  HttpJob job;
  job.method = request.method;
  job.url = request.url;
  job.downloadPath = request.downloadPath;
  // Zero or a negative value selects the configured default. If that is not positive either, the
  // worker sets no overall time limit.
  job.timeoutMs = request.timeoutMs > 0 ? request.timeoutMs
                                        : Settings::instance().getInt("http-timeout-ms", 60000);
  for (const auto& [name, value] : request.headers) job.headerLines.push_back(name + ": " + value);
  if (request.method == HttpMethod::Post) {
    // The boundary is chosen by searching the form's data, so the form must be complete by now,
    // and the same boundary must go into both body and header.
    std::string boundary = Multipart::boundary(request.form);
    job.payload = Multipart::body(request.form, boundary);
    job.headerLines.push_back("Content-Type: " + Multipart::contentType(boundary));
  } else if (request.method == HttpMethod::Put) {
    job.payload = std::move(request.body);
    if (hasLineBreak(request.contentType)) {
      Log::error("Http: invalid content type; request to " + request.url + " not sent");
      return 0;
    }
    // "Content-Type:" with no value tells curl to send none rather than its form default.
    job.headerLines.push_back("Content-Type:" +
                              (request.contentType.empty() ? "" : " " + request.contentType));
  }

  Entry entry;
  entry.owned = request.owner != nullptr;
  entry.owner = request.owner;
  entry.dropIfInactive = request.dropIfOwnerInactive;
  entry.url = request.url;
  entry.done = std::move(done);

  auto& s = state();
  {
    std::lock_guard lock(s.mutex);
    if (s.installed) {
      // The entry and the job are added under one lock, so no reply can be handled before its
      // entry exists and uninstallHttp cannot come in between.
      job.id = gNextId++;
      s.entries.emplace(job.id, std::move(entry));
      if (!s.worker) s.worker = std::make_unique<HttpWorker>();
      // The id is saved because the job is moved away on the next line.
      int id = job.id;
      s.worker->submit(std::move(job));
      return id;
    }
  }
  Log::error("Http: the engine is not running; request to " + request.url + " not sent");
  return 0;
}

int Http::get(const std::string& url, Callback done, Component* owner) {
  HttpRequest r;
  r.url = url;
  r.owner = owner;
  return send(std::move(r), std::move(done));
}

int Http::postForm(const std::string& url, std::vector<FormPart> parts, Callback done,
                   Component* owner) {
  HttpRequest r;
  r.method = HttpMethod::Post;
  r.url = url;
  r.form = std::move(parts);
  r.owner = owner;
  return send(std::move(r), std::move(done));
}

int Http::put(const std::string& url, std::string bytes, std::string contentType, Callback done,
              Component* owner) {
  HttpRequest r;
  r.method = HttpMethod::Put;
  r.url = url;
  r.body = std::move(bytes);
  r.contentType = std::move(contentType);
  r.owner = owner;
  return send(std::move(r), std::move(done));
}

int Http::download(const std::string& url, const std::string& path, Callback done,
                   Component* owner) {
  HttpRequest r;
  r.url = url;
  r.downloadPath = path;
  r.owner = owner;
  return send(std::move(r), std::move(done));
}

void Http::cancel(int id) {
  auto& s = state();
  // Declared before the lock so that it is destroyed after the unlock: the callback's captures may
  // call back in, and this mutex is not recursive.
  Entry dropped;
  std::lock_guard lock(s.mutex);
  auto it = s.entries.find(id);
  // An id that is 0, unknown or already delivered is ignored, so cancelling twice does no harm.
  if (it == s.entries.end()) return;
  dropped = std::move(it->second);
  s.entries.erase(it);
  if (s.worker) s.worker->cancel(id);
}

// Counts finished replies too, as long as they still wait for the next delivery.
int Http::pending() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return static_cast<int>(s.entries.size());
}

void installHttp(Engine& e) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.installed = true;
  s.hookId = e.addPhaseHook(FramePhase::Update, deliverFinished);
}

// Does nothing if not installed. Worker and entries are moved out under the lock but destroyed
// after it, since joining may take time and freed captures may call back in. Callbacks still
// waiting are freed without being run.
void uninstallHttp(Engine& e) {
  auto& s = state();
  std::unique_ptr<HttpWorker> worker;
  std::map<int, Entry> entries;
  {
    std::lock_guard lock(s.mutex);
    if (!s.installed) return;
    s.installed = false;
    e.removePhaseHook(s.hookId);
    worker = std::move(s.worker);
    entries = std::move(s.entries);
    // A moved-from map has unspecified contents, so it is emptied explicitly for the next run.
    s.entries.clear();
  }
  worker.reset();  // joins the thread; transfers still running are dropped unreported
}

}  // namespace vm
