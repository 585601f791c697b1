#include "platform/services/HttpStack.h"

#ifdef MW_LAZY_CURL
#include <curl/curl.h>

#include <atomic>
#include <cstdarg>

#include "platform/core/LazyLibrary.h"
#endif

namespace mw {

#ifndef MW_LAZY_CURL

void HttpStack::LoadInBackground() {}
bool HttpStack::Load() {
  return true;
}
void HttpStack::LoadLater() {}
void HttpStack::Settle() {}
bool HttpStack::LoadingInBackground() {
  return false;
}

#else

namespace {
// The functions of libcurl the web requests use, as loaded.
struct Curl {
  CURLcode (*global_init)(long);
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  void (*easy_cleanup)(CURL*);
  const char* (*easy_strerror)(CURLcode);
  CURLM* (*multi_init)();
  CURLMcode (*multi_add_handle)(CURLM*, CURL*);
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
  CURLMcode (*multi_perform)(CURLM*, int*);
  CURLMsg* (*multi_info_read)(CURLM*, int*);
  CURLMcode (*multi_poll)(CURLM*, curl_waitfd[], unsigned int, int, int*);
  CURLMcode (*multi_cleanup)(CURLM*);
  const char* (*multi_strerror)(CURLMcode);
};

Curl g_curl{};

void BindCurl(LazyLibrary& lib) {
  lib.Bind(g_curl.global_init, "curl_global_init");
  lib.Bind(g_curl.easy_init, "curl_easy_init");
  lib.Bind(g_curl.easy_setopt, "curl_easy_setopt");
  lib.Bind(g_curl.easy_getinfo, "curl_easy_getinfo");
  lib.Bind(g_curl.easy_cleanup, "curl_easy_cleanup");
  lib.Bind(g_curl.easy_strerror, "curl_easy_strerror");
  lib.Bind(g_curl.multi_init, "curl_multi_init");
  lib.Bind(g_curl.multi_add_handle, "curl_multi_add_handle");
  lib.Bind(g_curl.multi_remove_handle, "curl_multi_remove_handle");
  lib.Bind(g_curl.multi_perform, "curl_multi_perform");
  lib.Bind(g_curl.multi_info_read, "curl_multi_info_read");
  lib.Bind(g_curl.multi_poll, "curl_multi_poll");
  lib.Bind(g_curl.multi_cleanup, "curl_multi_cleanup");
  lib.Bind(g_curl.multi_strerror, "curl_multi_strerror");
  // libcurl's global start (its TLS library's with it) is made here, where the library is loaded (a
  // worker's, in a window), rather than by the frame that starts the first request; the pump's own
  // call then only counts up
  if (g_curl.global_init) g_curl.global_init(CURL_GLOBAL_DEFAULT);
}

LazyLibrary g_library("libcurl.so.4", "web requests", BindCurl);
std::atomic<bool> g_later{false};  // LoadInBackground has been or is to be called

bool Loaded() {
  return g_library.Load();
}
}  // namespace

bool HttpStack::Load() {
  return g_library.Load();
}

void HttpStack::LoadInBackground() {
  g_later = true;
  g_library.LoadInBackground();
}

void HttpStack::LoadLater() {
  g_later = true;
}

void HttpStack::Settle() {
  g_library.Settle();
}

bool HttpStack::LoadingInBackground() {
  return g_later && !g_library.Finished();
}

#endif

}  // namespace mw

#ifdef MW_LAZY_CURL
// libcurl's functions as the web requests call them, each loading libcurl first. Without it every
// transfer fails to start, as with a libcurl that cannot initialise.
extern "C" {
using mw::g_curl;
using mw::Loaded;

CURLcode curl_global_init(long flags) {
  return Loaded() ? g_curl.global_init(flags) : CURLE_FAILED_INIT;
}
CURL* curl_easy_init() {
  return Loaded() ? g_curl.easy_init() : nullptr;
}
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
  if (!Loaded()) return CURLE_FAILED_INIT;
  // one argument, of the type the option's number range gives (as libcurl reads it)
  va_list ap;
  va_start(ap, option);
  CURLcode rc;
  if (option < CURLOPTTYPE_OBJECTPOINT)
    rc = g_curl.easy_setopt(curl, option, va_arg(ap, long));
  else if (option >= CURLOPTTYPE_FUNCTIONPOINT && option < CURLOPTTYPE_OFF_T)
    rc = g_curl.easy_setopt(curl, option, va_arg(ap, void (*)()));
  else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB)
    rc = g_curl.easy_setopt(curl, option, va_arg(ap, curl_off_t));
  else  // object, string and blob pointers
    rc = g_curl.easy_setopt(curl, option, va_arg(ap, void*));
  va_end(ap);
  return rc;
}
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
  if (!Loaded()) return CURLE_FAILED_INIT;
  va_list ap;
  va_start(ap, info);
  void* out = va_arg(ap, void*);  // every query writes through one pointer
  va_end(ap);
  return g_curl.easy_getinfo(curl, info, out);
}
void curl_easy_cleanup(CURL* curl) {
  if (Loaded()) g_curl.easy_cleanup(curl);
}
const char* curl_easy_strerror(CURLcode code) {
  return Loaded() ? g_curl.easy_strerror(code) : "libcurl could not be loaded";
}
CURLM* curl_multi_init() {
  return Loaded() ? g_curl.multi_init() : nullptr;
}
CURLMcode curl_multi_add_handle(CURLM* multi, CURL* easy) {
  return Loaded() ? g_curl.multi_add_handle(multi, easy) : CURLM_INTERNAL_ERROR;
}
CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* easy) {
  return Loaded() ? g_curl.multi_remove_handle(multi, easy) : CURLM_INTERNAL_ERROR;
}
CURLMcode curl_multi_perform(CURLM* multi, int* running) {
  return Loaded() ? g_curl.multi_perform(multi, running) : CURLM_INTERNAL_ERROR;
}
CURLMsg* curl_multi_info_read(CURLM* multi, int* queued) {
  return Loaded() ? g_curl.multi_info_read(multi, queued) : nullptr;
}
CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd fds[], unsigned int n, int timeout_ms, int* ready) {
  return Loaded() ? g_curl.multi_poll(multi, fds, n, timeout_ms, ready) : CURLM_INTERNAL_ERROR;
}
CURLMcode curl_multi_cleanup(CURLM* multi) {
  return Loaded() ? g_curl.multi_cleanup(multi) : CURLM_INTERNAL_ERROR;
}
const char* curl_multi_strerror(CURLMcode code) {
  return Loaded() ? g_curl.multi_strerror(code) : "libcurl could not be loaded";
}
}
#endif
