#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "velmora/Http.h"
#include "velmora/Sprite.h"

namespace vm {
class Component;
}

/// The game's HTTP client. Each operation starts one routine on the owner component that sends
/// one request, waits for it without blocking the frame loop and hands the result to the
/// callback on the main thread. A destroyed or deactivated owner ends the routine: the callback
/// is never called. An absent callback is simply not called. An error inside a callback ends
/// that routine and goes to the engine log.
class PhpWeb {
 public:
  /// One multipart form section: a named text value or a named file.
  using FormSection = vm::FormPart;
  /// The form of a Post, in order; empty sends an empty multipart body.
  using FormSections = std::vector<vm::FormPart>;
  /// A routine that has been built but not started: one step per frame until it returns true.
  using Routine = std::function<bool(float dt)>;

  /// The finished request and the reply parsed as JSON (null for an empty body).
  using PostCallback = std::function<void(const vm::HttpResponse& request, nlohmann::json& data)>;
  /// The finished request.
  using RequestCallback = std::function<void(const vm::HttpResponse& request)>;
  /// The downloaded image as a sprite; an invalid sprite when the download failed.
  using TextureCallback = std::function<void(vm::Sprite texture)>;
  /// A resource bundle: resource JSON by load path, from a JSON object {"path": {...}, ...}.
  struct AssetBundle {
    std::string url;
    std::map<std::string, nlohmann::json> assets;
    /// The resource at `loadPath`, or null.
    const nlohmann::json* load(const std::string& loadPath) const;
  };
  /// The bundle; null when the download failed or the body is not a bundle.
  using AssetBundleCallback = std::function<void(std::shared_ptr<AssetBundle> bundle)>;
  /// Sound container formats GetAudioClip accepts.
  enum class AudioType { WAV, OGGVORBIS, MPEG };
  /// The downloaded clip's sound file (its format checked against the requested type).
  using AudioClipCallback = std::function<void(const std::string& clipFile)>;
  /// True when the upload completed without a network or HTTP error.
  using UploadCallback = std::function<void(bool ok)>;

  /// The lazily created instance; it has no state, every operation is static.
  static PhpWeb& Instance();

  /// POSTs `formSections` as multipart/form-data to `serverURL`; the callback gets the request
  /// and the parsed body, also after a failed transfer. A non-JSON body is logged as an error
  /// and the callback is not called.
  static void Post(vm::Component* owner, const std::string& serverURL, FormSections formSections,
                   PostCallback callback);
  /// GETs `url`; the callback gets the finished request, failed or not.
  static void Get(vm::Component* owner, const std::string& url, RequestCallback callback);
  /// GETs `url` straight into the file `downloadFilePathAndName`.
  static void DownloadFile(vm::Component* owner, const std::string& url,
                           const std::string& downloadFilePathAndName, RequestCallback callback);
  /// GETs an image (PNG or SVG) as a sprite; a failure calls back with an invalid sprite.
  static void GetTexture(vm::Component* owner, const std::string& url, TextureCallback callback);
  /// GETs a resource bundle; a failure calls back with null.
  static void GetAssetBundle(vm::Component* owner, const std::string& url,
                             AssetBundleCallback callback);
  /// GETs a sound of `audioType`; a failure never calls back.
  static void GetAudioClip(vm::Component* owner, const std::string& url, AudioClipCallback callback,
                           AudioType audioType);
  /// PUTs `bytes` with no content type; the callback says whether it went through.
  static void UploadByPut(vm::Component* owner, const std::string& url, std::string bytes,
                          UploadCallback callback);

  // The routine forms: they build the routine without starting it. The request goes out on the
  // routine's first step.
  static Routine _Post(vm::Component* owner, const std::string& serverURL,
                       FormSections formSections, PostCallback callback);
  static Routine _Get(vm::Component* owner, const std::string& url, RequestCallback callback);
  static Routine _DownloadFile(vm::Component* owner, const std::string& url,
                               const std::string& downloadFilePathAndName,
                               RequestCallback callback);
  static Routine _GetTexture(vm::Component* owner, const std::string& url,
                             TextureCallback callback);
  static Routine _GetAssetBundle(vm::Component* owner, const std::string& url,
                                 AssetBundleCallback callback);
  static Routine _GetAudioClip(vm::Component* owner, const std::string& url,
                               AudioClipCallback callback, AudioType audioType);
  static Routine _UploadByPut(vm::Component* owner, const std::string& url, std::string bytes,
                              UploadCallback callback);

 private:
  PhpWeb() = default;
  /// Runs the routine's first step now (sending the request) and the rest on `owner`.
  static void startOn(vm::Component* owner, Routine routine, const char* operation);
};
