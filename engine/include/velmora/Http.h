#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vm {

class Component;

/// One section of a multipart/form-data body: a named text value, or a named file with its
/// file name and content type.
struct FormPart {
  /// The form field's name.
  std::string name;
  std::string data;         ///< the text value or the file's bytes
  std::string fileName;     ///< empty for a text part
  std::string contentType;  ///< sent for file parts; empty means application/octet-stream

  /// A text part `name`=`value`.
  static FormPart text(std::string name, std::string value);
  /// A file part carrying `bytes` as `fileName` of `contentType`.
  static FormPart file(std::string name, std::string bytes, std::string fileName,
                       std::string contentType = "application/octet-stream");
  /// True for a file part (it has a file name).
  bool isFile() const { return !fileName.empty(); }
};

/// HTTP methods the client sends.
enum class HttpMethod { Get, Post, Put };

/// The finished request: what came back, or why nothing did.
struct HttpResponse {
  int id = 0;         ///< the id Http::send returned
  std::string url;    ///< the address the request was sent to
  int status = 0;     ///< HTTP status; 0 when the transfer itself failed
  std::string error;  ///< transport error text (status 0), else empty
  std::string body;   ///< reply body (downloads: empty on success, the error body otherwise)
  std::string file;   ///< downloads: the written file on success, else empty
  /// Reply headers of the final response, names lower-cased, in arrival order.
  std::vector<std::pair<std::string, std::string>> headers;

  /// The first header named `name` (case-insensitive), or "".
  std::string header(const std::string& name) const;
  /// The transfer did not complete (no connection, name resolution, timeout, ...).
  bool transportError() const { return status == 0; }
  /// A network or HTTP error: the transfer failed or the status is 400 or above.
  bool failed() const { return status == 0 || status >= 400; }
};

/// What to send. Build one, then pass it to Http::send (or use the shortcuts).
struct HttpRequest {
  /// GET follows up to 10 redirects (from an "https:" address only to https); POST and PUT
  /// follow none.
  HttpMethod method = HttpMethod::Get;
  /// The address, http or https.
  std::string url;
  /// Extra request headers ("Name", "value").
  std::vector<std::pair<std::string, std::string>> headers;
  /// POST: sent as multipart/form-data built from these parts (an empty list sends an empty
  /// body with the multipart content type).
  std::vector<FormPart> form;
  /// PUT: the raw bytes and their content type (empty: no Content-Type header).
  std::string body;
  /// PUT: the body's content type; empty sends none.
  std::string contentType;
  /// GET only: write the body to this file (through a temporary file in the same folder that
  /// is renamed on success) instead of keeping it in memory.
  std::string downloadPath;
  /// Total time limit in milliseconds; 0 uses the setting "http-timeout-ms" (default 60000).
  int timeoutMs = 0;
  /// When set, the reply is delivered only while this component lives; a destroyed owner
  /// cancels the transfer. Must be alive (or null) when the request is sent.
  Component* owner = nullptr;
  /// With an owner: also drop the reply when the owner is inactive or disabled at delivery.
  bool dropIfOwnerInactive = false;
};

/// The engine's HTTP client. Transfers run on one worker thread; replies are delivered on the
/// main thread during the frame's update phase, each callback inside a guard. Nothing here
/// blocks a frame. TLS peers and host names are always verified.
class Http {
 public:
  /// Gets the finished request, on the main thread.
  using Callback = std::function<void(const HttpResponse&)>;

  /// Starts `request`; `done` (may be empty) gets the reply in a later frame. Returns the
  /// request id, or 0 when nothing was sent (engine not running, owner already destroyed).
  /// Any thread may call this; callbacks always run on the main thread.
  static int send(HttpRequest request, Callback done);
  /// GET `url`.
  static int get(const std::string& url, Callback done, Component* owner = nullptr);
  /// POST a multipart/form-data body built from `parts`.
  static int postForm(const std::string& url, std::vector<FormPart> parts, Callback done,
                      Component* owner = nullptr);
  /// PUT raw `bytes` with `contentType` (empty: none).
  static int put(const std::string& url, std::string bytes, std::string contentType, Callback done,
                 Component* owner = nullptr);
  /// GET `url` into the file `path`.
  static int download(const std::string& url, const std::string& path, Callback done,
                      Component* owner = nullptr);

  /// Cancels a request: its transfer stops and its callback is never called.
  static void cancel(int id);
  /// Requests sent and neither delivered nor dropped yet.
  static int pending();
};

}  // namespace vm
