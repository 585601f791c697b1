#include "platform/services/WebRequestPump.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <thread>
#include <unordered_set>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/HttpStack.h"
#include "platform/services/WebRequest.h"

namespace mw {
namespace {
struct PumpState {
  CURLM* multi = nullptr;
  std::unordered_set<WebRequest*> in_flight;
  // requests asked for while libcurl was still loading on a worker, in the order they came
  std::vector<WebRequest*> waiting;
};
PumpState& State() {
  static PumpState* state = new PumpState();  // never destroyed: requests may outlive static destruction
  return *state;
}

bool CurlReady() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

// An easy handle and the buffer where curl explains a failure, alive as long as the transfer. A request
// waiting for libcurl has no handle yet, only what its start needs.
struct Transfer {
  CURL* easy = nullptr;
  char error[CURL_ERROR_SIZE] = {};
  std::string scheme;
  std::optional<WebRequest::FormFields> form;
};

}  // namespace

size_t WebRequestPump::OnBody(char* data, size_t size, size_t count, void* self) {
  const size_t bytes = size * count;
  // a short count makes curl stop with a write error, which Poll reports as the cap
  return Append(static_cast<WebRequest*>(self), data, bytes) ? bytes : 0;
}

bool WebRequestPump::Start(WebRequest* request, const std::string& scheme, const WebRequest::FormFields* form,
                           std::string* error) {
  // The frame that asks must not wait for libcurl still loading on a worker: the request waits in the
  // pump instead, and Poll starts it once the library is there (nothing runs before a Poll anyway).
  if (HttpStack::LoadingInBackground()) {
    auto transfer = std::make_unique<Transfer>();
    transfer->scheme = scheme;
    if (form) transfer->form = *form;
    request->max_body_bytes_ = WebRequestSettings::Current().max_body_bytes;
    request->transfer_ = transfer.release();
    State().in_flight.insert(request);
    State().waiting.push_back(request);
    return true;
  }
  return StartTransfer(request, scheme, form, error);
}

bool WebRequestPump::StartTransfer(WebRequest* request, const std::string& scheme,
                                   const WebRequest::FormFields* form, std::string* error) {
  if (!CurlReady()) {
    *error = "network library failed to initialise";
    return false;
  }
  // TLS verification is never optional; redirects may not leave HTTP(S), so a server cannot bounce us
  // into reading local files, and from https only to https, so a reply we asked for encrypted never
  // arrives in plain text.
  auto transfer = std::make_unique<Transfer>();
  CURL* easy = transfer->easy = curl_easy_init();
  if (!easy) {
    *error = "could not create a transfer";
    return false;
  }
  const WebRequestSettings& settings = WebRequestSettings::Current();
  request->max_body_bytes_ = settings.max_body_bytes;
  CURLcode rc = CURLE_OK;
  auto set = [&](CURLoption option, auto value) {
    if (rc == CURLE_OK) rc = curl_easy_setopt(easy, option, value);
  };
  set(CURLOPT_URL, request->url().c_str());
  set(CURLOPT_PRIVATE, static_cast<void*>(request));
  set(CURLOPT_ERRORBUFFER, transfer->error);
  set(CURLOPT_WRITEFUNCTION, &WebRequestPump::OnBody);
  set(CURLOPT_WRITEDATA, static_cast<void*>(request));
  set(CURLOPT_PROTOCOLS_STR, "http,https,file");
  set(CURLOPT_REDIR_PROTOCOLS_STR, scheme == "https" ? "https" : "http,https");
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, kMaxRedirects);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings.ca_file.empty()) set(CURLOPT_CAINFO, settings.ca_file.c_str());
  set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connect_timeout.count()));
  set(CURLOPT_TIMEOUT_MS, static_cast<long>(settings.total_timeout.count()));
  set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.max_body_bytes));
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_USERAGENT, "morwick");
  set(CURLOPT_ACCEPT_ENCODING, "");  // the body cap applies to the decoded bytes
  if (form) {
    const std::string body = WebRequest::EncodeForm(*form);
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    set(CURLOPT_COPYPOSTFIELDS, body.c_str());
  }
  if (rc != CURLE_OK) {
    curl_easy_cleanup(easy);
    *error = std::string("could not configure the transfer: ") + curl_easy_strerror(rc);
    return false;
  }
  PumpState& s = State();
  if (!s.multi) s.multi = curl_multi_init();
  if (!s.multi) {
    curl_easy_cleanup(easy);
    *error = "could not start the network pump";
    return false;
  }
  CURLMcode mrc = curl_multi_add_handle(s.multi, easy);
  if (mrc != CURLM_OK) {
    curl_easy_cleanup(easy);
    *error = std::string("could not start the transfer: ") + curl_multi_strerror(mrc);
    return false;
  }
  request->transfer_ = transfer.release();
  s.in_flight.insert(request);
  return true;
}

void WebRequestPump::Remove(WebRequest* request) {
  PumpState& s = State();
  if (!request->transfer_) return;
  auto* transfer = static_cast<Transfer*>(request->transfer_);
  if (transfer->easy) {
    if (s.multi) curl_multi_remove_handle(s.multi, transfer->easy);
    curl_easy_cleanup(transfer->easy);
  } else {
    s.waiting.erase(std::remove(s.waiting.begin(), s.waiting.end(), request), s.waiting.end());
  }
  delete transfer;
  request->transfer_ = nullptr;
  s.in_flight.erase(request);
}

void WebRequestPump::StartWaiting() {
  PumpState& s = State();
  if (s.waiting.empty() || HttpStack::LoadingInBackground()) return;
  std::vector<WebRequest*> waiting;
  waiting.swap(s.waiting);
  for (WebRequest* request : waiting) {
    std::unique_ptr<Transfer> held(static_cast<Transfer*>(request->transfer_));
    request->transfer_ = nullptr;
    s.in_flight.erase(request);
    std::string error;
    if (!StartTransfer(request, held->scheme, held->form ? &*held->form : nullptr, &error))
      request->Fail(error);
  }
}

void WebRequestPump::Poll() {
  StartWaiting();
  PumpState& s = State();
  if (!s.multi || s.in_flight.empty()) return;
  int running = 0;
  CURLMcode rc = curl_multi_perform(s.multi, &running);
  if (rc != CURLM_OK)
    Log::Warning(std::string("web requests: curl_multi_perform failed: ") + curl_multi_strerror(rc));
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(s.multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    const CURLcode result = msg->data.result;  // read before the handle goes: msg points into it
    char* owner = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
    auto* request = reinterpret_cast<WebRequest*>(owner);
    if (!request || !s.in_flight.count(request)) {
      curl_multi_remove_handle(s.multi, easy);
      curl_easy_cleanup(easy);
      continue;
    }
    const auto* transfer = static_cast<const Transfer*>(request->transfer_);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    std::string reason;
    if (result == CURLE_FILESIZE_EXCEEDED) {
      request->body_too_large_ = true;
    } else if (result != CURLE_OK) {
      reason = curl_easy_strerror(result);
      if (transfer->error[0] != '\0' && reason != transfer->error)
        reason += std::string(": ") + transfer->error;
    }
    request->Complete(status, reason);
    Remove(request);
  }
}

void WebRequestPump::Shutdown() {
  HttpStack::Settle();  // (a worker still loading libcurl as the program exits would crash it)
  PumpState& s = State();
  // Copy first: Abort takes each request out of the set.
  std::vector<WebRequest*> open(s.in_flight.begin(), s.in_flight.end());
  for (WebRequest* request : open) request->Abort();
  if (s.multi) curl_multi_cleanup(s.multi);
  s.multi = nullptr;
}

void WebRequestPump::Wait(std::chrono::milliseconds max) {
  PumpState& s = State();
  if (max.count() <= 0) return;
  if (!s.waiting.empty()) {  // (only while libcurl is loading: nothing of ours is on the wire yet)
    std::this_thread::sleep_for(std::min(max, std::chrono::milliseconds(1)));
    return;
  }
  if (!s.multi || s.in_flight.empty()) return;
  int ready = 0;
  if (curl_multi_poll(s.multi, nullptr, 0, static_cast<int>(max.count()), &ready) != CURLM_OK)
    std::this_thread::sleep_for(max);
}

bool WebRequestPump::PollUntilDone(const WebRequest& request, int max_iterations) {
  // With the default 5000 rounds of up to 2 ms, the waits add up to at most about 10 seconds.
  for (int i = 0; i < max_iterations && !request.isDone(); ++i) {
    Poll();
    if (!request.isDone()) Wait(std::chrono::milliseconds(2));
  }
  return request.isDone();
}

size_t WebRequestPump::InFlight() {
  return State().in_flight.size();
}

}  // namespace mw
