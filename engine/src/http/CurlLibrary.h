#pragma once
#include <curl/curl.h>

#include <memory>
#include <string>

namespace vm {

class SharedLibrary;

/// libcurl's functions, looked up in the library the first time a transfer needs them (on the
/// HTTP worker's thread), so a run that sends nothing never loads libcurl and the thirty
/// libraries behind it, and one that does loads them beside the main thread's work.
struct CurlLibrary {
  /// The library, loaded and initialised on the first call (thread-safe); check ok().
  static const CurlLibrary& instance();

  bool ok() const { return error.empty(); }
  std::string error;  ///< why the HTTP client is unavailable; empty when it is

  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;

  /// Loads `file` (tests name a missing one to see the failure reported).
  explicit CurlLibrary(const std::string& file);
  ~CurlLibrary();
  CurlLibrary(const CurlLibrary&) = delete;
  CurlLibrary& operator=(const CurlLibrary&) = delete;

 private:
  std::unique_ptr<SharedLibrary> library_;
};

}  // namespace vm
