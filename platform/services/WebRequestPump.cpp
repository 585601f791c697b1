/*
 * Drives the transfers through one curl multi handle, created by the first Add. WebRequest::Start
 * reads the settings and adds its handle; each Poll then moves the transfers on, lets finished
 * requests record their result and removes them. Settings, multi handle and the set of requests in
 * flight live in one PumpState without a lock, so calls must stay on one thread. The set holds
 * plain pointers and keeps no request alive; a request takes itself out when it is destroyed.
 */
#include "platform/services/WebRequestPump.h"

#include <curl/curl.h>

#include <algorithm>
#include <thread>
#include <unordered_set>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/WebRequest.h"

namespace mw {
namespace {
struct PumpState {
  CURLM* multi = nullptr;
  std::unordered_set<WebRequest*> in_flight;
  std::string ca_file;
  std::chrono::milliseconds connect_timeout{10000};
  std::chrono::milliseconds total_timeout{30000};
  size_t max_body_bytes = WebRequestPump::kDefaultMaxBodyBytes;
  bool offline = false;
};
PumpState& State() {
  static PumpState* state = new PumpState();  // never destroyed: requests may outlive static destruction
  return *state;
}
}  // namespace

// Returns a copy, so a request is configured from one consistent set of values.
WebRequestPump::Settings WebRequestPump::CurrentSettings() {
  const PumpState& s = State();
  return Settings{s.ca_file, s.connect_timeout, s.total_timeout, s.max_body_bytes};
}

bool WebRequestPump::Add(WebRequest* request, void* easy, std::string* error) {
  PumpState& s = State();
  // Also the restart after Shutdown, which leaves multi null.
  if (!s.multi) s.multi = curl_multi_init();
  if (!s.multi) {
    *error = "could not start the network pump";
    return false;
  }
  CURLMcode rc = curl_multi_add_handle(s.multi, static_cast<CURL*>(easy));
  if (rc != CURLM_OK) {
    *error = std::string("could not start the transfer: ") + curl_multi_strerror(rc);
    return false;
  }
  // Recorded only once curl has accepted the handle, so a refused request leaves no pointer behind
  // in the set.
  s.in_flight.insert(request);
  return true;
}

void WebRequestPump::Remove(WebRequest* request) {
  PumpState& s = State();
  // A null curl_ means there is nothing to remove, which makes a second call harmless, such as the
  // destructor's after an abort.
  if (!request->curl_) return;
  // The handle has to leave the multi handle before it is freed, the order curl requires.
  if (s.multi) curl_multi_remove_handle(s.multi, static_cast<CURL*>(request->curl_));
  curl_easy_cleanup(static_cast<CURL*>(request->curl_));
  request->curl_ = nullptr;
  s.in_flight.erase(request);
}

void WebRequestPump::Poll() {
  PumpState& s = State();
  if (!s.multi || s.in_flight.empty()) return;
  int running = 0;
  CURLMcode rc = curl_multi_perform(s.multi, &running);
  if (rc != CURLM_OK)
    Log::Warning(std::string("web requests: curl_multi_perform failed: ") + curl_multi_strerror(rc));
  int queued = 0;
  // One perform can finish several transfers, so the queue is read until it is empty.
  while (CURLMsg* msg = curl_multi_info_read(s.multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    const CURLcode result = msg->data.result;  // read before the handle goes: msg points into it
    char* owner = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
    auto* request = reinterpret_cast<WebRequest*>(owner);
    // The pointer is looked up in the set before it is followed; a handle with no known request is
    // just freed.
    if (!request || !s.in_flight.count(request)) {
      curl_multi_remove_handle(s.multi, easy);
      curl_easy_cleanup(easy);
      continue;
    }
    // Finish reads the HTTP status from the handle that Remove then frees, so the two cannot
    // change places.
    request->Finish(result);
    Remove(request);
  }
}

void WebRequestPump::Shutdown() {
  PumpState& s = State();
  // Copy first: Abort takes each request out of the set.
  std::vector<WebRequest*> open(s.in_flight.begin(), s.in_flight.end());
  for (WebRequest* request : open) request->Abort();
  // The aborts above have already taken out and freed the easy handles, so the multi handle is
  // cleaned up last and empty.
  if (s.multi) curl_multi_cleanup(s.multi);
  s.multi = nullptr;
}

void WebRequestPump::Wait(std::chrono::milliseconds max) {
  PumpState& s = State();
  if (!s.multi || s.in_flight.empty() || max.count() <= 0) return;
  int ready = 0;
  // If curl cannot wait, sleeping for the same time keeps a polling loop from spinning.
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

void WebRequestPump::SetCaFile(const std::string& path) {
  State().ca_file = path;
}
std::string WebRequestPump::CaFile() {
  return State().ca_file;
}

void WebRequestPump::SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
  // curl reads 0 as "no limit"; a limit is what the caller asked for, so keep at least 1 ms.
  State().connect_timeout = std::max(connect, std::chrono::milliseconds(1));
  State().total_timeout = std::max(total, std::chrono::milliseconds(1));
}

void WebRequestPump::SetMaxBodyBytes(size_t bytes) {
  State().max_body_bytes = bytes;
}
size_t WebRequestPump::MaxBodyBytes() {
  return State().max_body_bytes;
}

void WebRequestPump::SetOffline(bool offline) {
  // Start checks this flag when a request is made, so transfers already in flight carry on.
  State().offline = offline;
}
bool WebRequestPump::Offline() {
  return State().offline;
}

void WebRequestPump::ResetSettings() {
  // Touches the settings alone; requests in flight and the multi handle stay. The time-outs repeat
  // PumpState's initial values, so a changed default has to be changed in both places.
  PumpState& s = State();
  s.offline = false;
  s.ca_file.clear();
  s.connect_timeout = std::chrono::milliseconds(10000);
  s.total_timeout = std::chrono::milliseconds(30000);
  s.max_body_bytes = kDefaultMaxBodyBytes;
}

}  // namespace mw
