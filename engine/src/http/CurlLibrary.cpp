/*
 * Fills a table of libcurl function pointers from a library opened at run time, then initialises
 * libcurl once through that table. Failures are kept as text in `error`, not thrown here, so the
 * shared instance exists even when the library cannot be used.
 */
#include "http/CurlLibrary.h"

#include "SharedLibrary.h"

#ifndef VELMORA_CURL_LIBRARY
#define VELMORA_CURL_LIBRARY "libcurl.so.4"
#endif

namespace vm {

CurlLibrary::CurlLibrary(const std::string& file) {
  library_ = std::make_unique<SharedLibrary>(file);
  SharedLibrary* lib = library_.get();
  lib->bind(global_init, "curl_global_init");
  lib->bind(easy_init, "curl_easy_init");
  lib->bind(easy_setopt, "curl_easy_setopt");
  lib->bind(easy_getinfo, "curl_easy_getinfo");
  lib->bind(easy_cleanup, "curl_easy_cleanup");
  lib->bind(easy_strerror, "curl_easy_strerror");
  lib->bind(multi_init, "curl_multi_init");
  lib->bind(multi_add_handle, "curl_multi_add_handle");
  lib->bind(multi_remove_handle, "curl_multi_remove_handle");
  lib->bind(multi_perform, "curl_multi_perform");
  lib->bind(multi_info_read, "curl_multi_info_read");
  lib->bind(multi_poll, "curl_multi_poll");
  lib->bind(multi_wakeup, "curl_multi_wakeup");
  lib->bind(multi_cleanup, "curl_multi_cleanup");
  lib->bind(slist_append, "curl_slist_append");
  lib->bind(slist_free_all, "curl_slist_free_all");
  // Checked once for all the bindings, and before the call below, which goes through one of the
  // bound pointers.
  if (!lib->ok()) {
    error = "HTTP client library unavailable: " + lib->error();
    return;
  }
  if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) error = "curl_global_init failed";
}

// Defined here because the header only forward-declares SharedLibrary, and unique_ptr needs the
// complete type to delete it.
CurlLibrary::~CurlLibrary() = default;

const CurlLibrary& CurlLibrary::instance() {
  // Never destroyed: libcurl keeps process-wide state once initialised.
  static const CurlLibrary* lib = new CurlLibrary(VELMORA_CURL_LIBRARY);
  return *lib;
}

}  // namespace vm
