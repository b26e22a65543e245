/*
 * Runs HTTP operations as routines that a component steps until they return true. Each underscore
 * method builds a request and a finishing function that checks or converts the reply; its public
 * twin passes the routine to startOn, which takes the first step at once and leaves the waiting to
 * the owner. requestRoutine keeps the state of one transfer in a Flight, which the reply fills and
 * a later step consumes. Failures reach the caller differently: some operations pass the response
 * on, some pass an empty result, and GetAudioClip only logs.
 */
#include "services/PhpWeb.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "velmora/Component.h"
#include "velmora/Device.h"
#include "velmora/JsonLimits.h"
#include "velmora/Log.h"
#include "velmora/Node.h"
#include "velmora/Object.h"

namespace fs = std::filesystem;

namespace {

// One request in flight, shared by the routine's copies and reached weakly by the reply.
struct Flight {
  vm::HttpRequest request;
  // Held weakly until the request goes out: a routine built now may be started much later.
  vm::Ref<vm::Component> owner;
  // Records whether an owner was given at all, since an empty reference alone cannot tell "no
  // owner" from "owner destroyed".
  bool owned = false;
  std::function<void(vm::HttpResponse&)> finish;
  bool sent = false;
  bool done = false;
  // 0 until a send succeeds, so the destructor has nothing to cancel for a routine that was never
  // stepped or whose send failed.
  int id = 0;
  vm::HttpResponse response;

  // The routine ended early (owner destroyed or deactivated): the transfer is of no use now.
  ~Flight() {
    if (id != 0 && !done) vm::Http::cancel(id);
  }
};

// The routine every operation shares: send on the first step, wait, then `finish` once.
PhpWeb::Routine requestRoutine(vm::HttpRequest request,
                               std::function<void(vm::HttpResponse&)> finish) {
  auto flight = std::make_shared<Flight>();
  flight->owned = request.owner != nullptr;
  flight->owner = request.owner;
  // The raw pointer would dangle if the component were destroyed before the first step. It is set
  // again from the weak reference just before sending.
  request.owner = nullptr;
  flight->request = std::move(request);
  flight->finish = std::move(finish);
  return [flight](float) {
    if (!flight->sent) {
      flight->sent = true;
      if (flight->owned && !flight->owner) return true;  // its owner is gone: nothing to do
      // Copied first because the request is moved into send, and the failure branch below still
      // needs the address.
      std::string url = flight->request.url;
      flight->request.owner = flight->owner.get();
      // A strong pointer here would let the pending transfer keep its own Flight alive; dropping
      // the routine would then no longer run the destructor that cancels it.
      std::weak_ptr<Flight> weak = flight;
      flight->id = vm::Http::send(std::move(flight->request), [weak](const vm::HttpResponse& r) {
        if (auto f = weak.lock()) {
          f->response = r;
          f->done = true;
        }
      });
      // An id of 0 means no reply will come. A made-up response takes its place, so the next step
      // finishes through the same path as any other failure.
      if (flight->id == 0) {
        flight->response.url = url;
        flight->response.error = "request not sent";
        flight->done = true;
      }
      return false;  // the reply is handled in a later step, never inside the caller's call
    }
    if (!flight->done) return false;
    // Returning true straight afterwards ends the routine, which is what keeps finish to a single
    // call.
    flight->finish(flight->response);
    return true;
  };
}

vm::HttpRequest getRequest(vm::Component* owner, const std::string& url) {
  vm::HttpRequest r;
  r.url = url;
  r.owner = owner;
  return r;
}

nlohmann::json parseJson(const vm::HttpResponse& r) {
  // A blank body becomes a null value instead of a parse error, so a Post callback must test the
  // type before it looks up keys.
  if (r.body.find_first_not_of(" \t\r\n") == std::string::npos) return nlohmann::json();
  // The reply is never quoted whole: it may be megabytes, and it goes to the log.
  if (std::string deep = vm::checkJsonDepth(r.body); !deep.empty())
    throw std::runtime_error("PhpWeb.Post: the reply from " + r.url + " is refused: " + deep);
  try {
    return nlohmann::json::parse(r.body);
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error("PhpWeb.Post: the reply from " + r.url + " is not JSON (" +
                             vm::quotePrefix(e.what(), 160) + "), starting \"" +
                             vm::quotePrefix(r.body, 40) + "\"");
  }
}

// Downloads of textures and clips land in the data directory, each under a name of its own:
// sprites are cached by path, so a reused name would show the previous picture.
std::string cacheFile(const char* prefix) {
  // The counter separates names made within one clock tick; the time stamp separates runs, since
  // the counter starts over with each one.
  static std::atomic<int> counter{0};
  std::string data = vm::Device::dataDir();
  std::error_code ec;
  // Without a data folder a download is only good for this run.
  fs::path dir =
      data.empty() ? fs::temp_directory_path(ec) / "velmora-cache" : fs::path(data) / "cache";
  fs::create_directories(dir, ec);
  auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
  // Absolute and free of "..": resource lookup refuses paths that climb.
  return fs::absolute(dir / (std::string(prefix) + "-" + std::to_string(stamp) + "-" +
                             std::to_string(++counter)))
      .lexically_normal()
      .string();
}

std::string readHead(const std::string& file, size_t bytes) {
  std::ifstream in(file, std::ios::binary);
  std::string head(bytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(bytes));
  // A short file yields just the bytes read, and one that cannot be opened yields an empty string,
  // which none of the format checks below accepts.
  head.resize(static_cast<size_t>(in.gcount()));
  return head;
}

// The picture's format from its first bytes: ".png", ".svg" or "" when it is neither.
std::string imageExtension(const std::string& head) {
  static const std::string kPng("\x89PNG\r\n\x1a\n", 8);
  // A PNG has an 8-byte signature, then a 4-byte chunk length, so the first chunk's name stands at
  // offset 12. The 24 bytes demanded reach to the end of the width and height that follow it.
  if (head.size() >= 24 && head.compare(0, 8, kPng) == 0 && head.compare(12, 4, "IHDR") == 0)
    return ".png";
  // An XML declaration or a comment may come before the tag, so it is searched for rather than
  // expected at the start. A tag beyond the head that was read is not found.
  if (head.find("<svg") != std::string::npos) return ".svg";
  return "";
}

bool isAudio(const std::string& head, PhpWeb::AudioType type) {
  // Positions past the end read as 0, so a head of one byte or none fails the sync test without an
  // out-of-range access.
  auto at = [&](size_t i) { return i < head.size() ? static_cast<unsigned char>(head[i]) : 0; };
  switch (type) {
    case PhpWeb::AudioType::WAV:
      // Bytes 4 to 7 hold the RIFF size, which varies by file and is left out of the comparison.
      return head.size() >= 12 && head.compare(0, 4, "RIFF") == 0 &&
             head.compare(8, 4, "WAVE") == 0;
    case PhpWeb::AudioType::OGGVORBIS:
      return head.compare(0, 4, "OggS") == 0;
    case PhpWeb::AudioType::MPEG:
      // Accepts a leading ID3 tag or a bare frame, which starts with eleven set bits: 0xFF, then
      // the top three bits of the next byte. FF FB passes, because 0xFB & 0xE0 is 0xE0.
      return head.compare(0, 3, "ID3") == 0 || (at(0) == 0xFF && (at(1) & 0xE0) == 0xE0);
  }
  return false;
}

const char* audioExtension(PhpWeb::AudioType type) {
  switch (type) {
    case PhpWeb::AudioType::WAV:
      return ".wav";
    case PhpWeb::AudioType::OGGVORBIS:
      return ".ogg";
    case PhpWeb::AudioType::MPEG:
      return ".mp3";
  }
  // Reached only by a value outside the enum; isAudio returns false for the same value.
  return ".bin";
}

void removeQuietly(const std::string& file) {
  // The error code overload is used so that a file already gone does not throw.
  std::error_code ec;
  fs::remove(file, ec);
}

}  // namespace

const nlohmann::json* PhpWeb::AssetBundle::load(const std::string& loadPath) const {
  auto it = assets.find(loadPath);
  // The pointer leads into the bundle's own map, so it must not outlive the bundle.
  return it == assets.end() ? nullptr : &it->second;
}

PhpWeb& PhpWeb::Instance() {
  // Never deleted, so the instance stays valid for code that runs while static objects are
  // destroyed at exit.
  static PhpWeb* instance = new PhpWeb();
  return *instance;
}

void PhpWeb::startOn(vm::Component* owner, Routine routine, const char* operation) {
  if (!owner || !owner->isActiveAndEnabled()) {
    // An inactive owner could never run the routine; say so instead of waiting forever.
    vm::Log::error(std::string("PhpWeb.") + operation +
                   ": the owner is missing or inactive; nothing sent");
    return;
  }
  // Like starting a routine in place: the request goes out now, the waiting happens per frame.
  if (routine(0)) return;
  // The first step has already sent the request or recorded its failure. Copies of the routine
  // share one Flight, so stepping them later does not send again.
  owner->startRoutine(std::move(routine));
}

// --- Post ---

PhpWeb::Routine PhpWeb::_Post(vm::Component* owner, const std::string& serverURL,
                              FormSections formSections, PostCallback callback) {
  vm::HttpRequest r;
  r.method = vm::HttpMethod::Post;
  r.url = serverURL;
  r.form = std::move(formSections);
  r.owner = owner;
  return requestRoutine(std::move(r), [callback = std::move(callback)](vm::HttpResponse& response) {
    // Without a callback the reply is not parsed, so a malformed one raises no error.
    if (!callback) return;
    // A failed transfer is parsed like any other reply: its empty body gives a null value.
    nlohmann::json data = parseJson(response);
    // Not reached when parseJson throws: the exception leaves the routine's step and the callback
    // gets no call.
    callback(response, data);
  });
}

void PhpWeb::Post(vm::Component* owner, const std::string& serverURL, FormSections formSections,
                  PostCallback callback) {
  startOn(owner, _Post(owner, serverURL, std::move(formSections), std::move(callback)), "Post");
}

// --- Get and DownloadFile ---

PhpWeb::Routine PhpWeb::_Get(vm::Component* owner, const std::string& url,
                             RequestCallback callback) {
  return requestRoutine(getRequest(owner, url),
                        [callback = std::move(callback)](vm::HttpResponse& response) {
                          // Called for failed transfers too, so the callback has to check the
                          // response itself.
                          if (callback) callback(response);
                        });
}

void PhpWeb::Get(vm::Component* owner, const std::string& url, RequestCallback callback) {
  startOn(owner, _Get(owner, url, std::move(callback)), "Get");
}

PhpWeb::Routine PhpWeb::_DownloadFile(vm::Component* owner, const std::string& url,
                                      const std::string& downloadFilePathAndName,
                                      RequestCallback callback) {
  vm::HttpRequest r = getRequest(owner, url);
  // The target path is all that sets this apart from _Get; the callback must check for failure
  // before it uses the file.
  r.downloadPath = downloadFilePathAndName;
  return requestRoutine(std::move(r), [callback = std::move(callback)](vm::HttpResponse& response) {
    if (callback) callback(response);
  });
}

void PhpWeb::DownloadFile(vm::Component* owner, const std::string& url,
                          const std::string& downloadFilePathAndName, RequestCallback callback) {
  startOn(owner, _DownloadFile(owner, url, downloadFilePathAndName, std::move(callback)),
          "DownloadFile");
}

// --- GetTexture ---

PhpWeb::Routine PhpWeb::_GetTexture(vm::Component* owner, const std::string& url,
                                    TextureCallback callback) {
  std::string base = cacheFile("texture");
  vm::HttpRequest r = getRequest(owner, url);
  // The format is unknown until the bytes arrive, so the download gets a provisional suffix and is
  // renamed to base plus ".png" or ".svg" afterwards.
  r.downloadPath = base + ".download";
  return requestRoutine(
      std::move(r), [base, callback = std::move(callback)](vm::HttpResponse& response) {
        vm::Sprite texture;
        if (response.failed()) {
          vm::Log::warning("PhpWeb.GetTexture: " + response.url + " failed: " +
                           (response.error.empty() ? "HTTP " + std::to_string(response.status)
                                                   : response.error));
        } else {
          // The first 1024 bytes decide the type; neither the address nor a reply header is
          // consulted.
          std::string ext = imageExtension(readHead(response.file, 1024));
          if (ext.empty()) {
            vm::Log::warning("PhpWeb.GetTexture: " + response.url + " is neither PNG nor SVG");
            removeQuietly(response.file);
          } else {
            std::error_code ec;
            // If the rename fails, texture keeps its default value and the callback receives that.
            fs::rename(response.file, base + ext, ec);
            // Sprites load by path without extension; an absolute one names the file itself.
            if (!ec) texture = vm::Sprite::load(base);
          }
        }
        // Runs on every outcome, so a caller can rely on being told, and has to check the sprite
        // it gets.
        if (callback) callback(texture);
      });
}

void PhpWeb::GetTexture(vm::Component* owner, const std::string& url, TextureCallback callback) {
  startOn(owner, _GetTexture(owner, url, std::move(callback)), "GetTexture");
}

// --- GetAssetBundle ---

PhpWeb::Routine PhpWeb::_GetAssetBundle(vm::Component* owner, const std::string& url,
                                        AssetBundleCallback callback) {
  return requestRoutine(
      getRequest(owner, url), [callback = std::move(callback)](vm::HttpResponse& response) {
        std::shared_ptr<AssetBundle> bundle;
        if (!response.failed()) {
          // With exceptions turned off, parse returns a discarded value for bad JSON, and a reply
          // nested too deeply is replaced by null. Neither is an object, so both end in the
          // warning below.
          auto data = vm::checkJsonDepth(response.body).empty()
                          ? nlohmann::json::parse(response.body, nullptr, false)
                          : nlohmann::json();
          if (data.is_object()) {
            bundle = std::make_shared<AssetBundle>();
            bundle->url = response.url;
            // Each top-level key becomes a load path: for {"ui/a": 1}, load("ui/a") points to 1
            // and another path gives nullptr.
            for (auto& [path, asset] : data.items()) bundle->assets.emplace(path, asset);
          } else {
            vm::Log::warning("PhpWeb.GetAssetBundle: " + response.url + " is not a bundle");
          }
        } else {
          vm::Log::warning("PhpWeb.GetAssetBundle: " + response.url + " failed");
        }
        // The pointer is null when the transfer failed or the reply was not an object.
        if (callback) callback(bundle);
      });
}

void PhpWeb::GetAssetBundle(vm::Component* owner, const std::string& url,
                            AssetBundleCallback callback) {
  startOn(owner, _GetAssetBundle(owner, url, std::move(callback)), "GetAssetBundle");
}

// --- GetAudioClip ---

PhpWeb::Routine PhpWeb::_GetAudioClip(vm::Component* owner, const std::string& url,
                                      AudioClipCallback callback, AudioType audioType) {
  // The extension follows the requested type, since the name must be fixed before the download;
  // the content is compared with that type once it has arrived.
  std::string file = cacheFile("clip") + audioExtension(audioType);
  vm::HttpRequest r = getRequest(owner, url);
  r.downloadPath = file;
  return requestRoutine(std::move(r),
                        [audioType, callback = std::move(callback)](vm::HttpResponse& response) {
                          // Unlike the texture and bundle operations, a failure here ends without
                          // calling the callback.
                          if (response.failed()) {
                            vm::Log::warning("PhpWeb.GetAudioClip: " + response.url + " failed");
                            return;
                          }
                          // Sixteen bytes cover the longest of the checks, the twelve of a WAV
                          // header.
                          if (!isAudio(readHead(response.file, 16), audioType)) {
                            vm::Log::warning("PhpWeb.GetAudioClip: " + response.url +
                                             " is not a sound of the requested type");
                            removeQuietly(response.file);
                            return;
                          }
                          if (callback) callback(response.file);
                        });
}

void PhpWeb::GetAudioClip(vm::Component* owner, const std::string& url, AudioClipCallback callback,
                          AudioType audioType) {
  startOn(owner, _GetAudioClip(owner, url, std::move(callback), audioType), "GetAudioClip");
}

// --- UploadByPut ---

PhpWeb::Routine PhpWeb::_UploadByPut(vm::Component* owner, const std::string& url,
                                     std::string bytes, UploadCallback callback) {
  vm::HttpRequest r;
  r.method = vm::HttpMethod::Put;
  r.url = url;
  r.body = std::move(bytes);
  r.owner = owner;
  return requestRoutine(std::move(r), [callback = std::move(callback)](vm::HttpResponse& response) {
    // The status and the reply's body are not passed on; the callback learns only whether the
    // upload succeeded.
    if (callback) callback(!response.failed());
  });
}

void PhpWeb::UploadByPut(vm::Component* owner, const std::string& url, std::string bytes,
                         UploadCallback callback) {
  startOn(owner, _UploadByPut(owner, url, std::move(bytes), std::move(callback)), "UploadByPut");
}
