#pragma once
// The process-wide driver of all WebRequests: one libcurl multi handle on the desktop (the browser's
// fetch on the web), advanced without blocking once per frame, plus the settings every new request takes
// (CA file, time-outs, body cap). Main thread only.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>

#include "platform/services/WebRequest.h"
#include "platform/services/WebRequestSettings.h"

namespace mw {

class WebRequestPump {
 public:
  // Advances every transfer without blocking and completes those curl reports finished; once per frame.
  static void Poll();
  // Aborts every request in flight (each becomes done with "request aborted") and frees curl's state,
  // after waiting for a load of libcurl under way on a worker; the next request starts a fresh pump.
  // Called at exit and between tests.
  static void Shutdown();
  // Waits until a transfer in flight has something to do (a reply arriving, a connection, curl's own
  // timer) or `max` has passed, without doing it (Poll does); returns at once when nothing is in flight.
  static void Wait(std::chrono::milliseconds max);
  // Tests only: polls with waits of up to 2 ms until `request` is done or `max_iterations` polls have passed;
  // returns isDone().
  static bool PollUntilDone(const WebRequest& request, int max_iterations = 5000);
  // Number of requests in flight.
  static size_t InFlight();

  // Trust anchors for TLS peers of requests started from now on; empty uses the system's store.
  // Verification itself stays on whatever is set.
  static void SetCaFile(const std::string& path) { WebRequestSettings::Current().ca_file = path; }
  static std::string CaFile() { return WebRequestSettings::Current().ca_file; }
  // Connection and whole-transfer time-outs of requests started from now on (defaults 10 s and 30 s).
  static void SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    // curl reads 0 as "no limit"; a limit is what the caller asked for, so keep at least 1 ms.
    WebRequestSettings::Current().connect_timeout = std::max(connect, std::chrono::milliseconds(1));
    WebRequestSettings::Current().total_timeout = std::max(total, std::chrono::milliseconds(1));
  }
  // Largest body a request accepts before failing with "response body too large" (default 4 MiB).
  static void SetMaxBodyBytes(size_t bytes) { WebRequestSettings::Current().max_body_bytes = bytes; }
  static size_t MaxBodyBytes() { return WebRequestSettings::Current().max_body_bytes; }
  // Offline: from now on http and https requests end at once with the error kOfflineError and never
  // open a connection; file:// reads still run. Off by default.
  static void SetOffline(bool offline) { WebRequestSettings::Current().offline = offline; }
  static bool Offline() { return WebRequestSettings::Current().offline; }
  static constexpr const char* kOfflineError = "offline: no server is asked";
  // Puts CA file, time-outs, body cap and the offline switch back to their defaults.
  static void ResetSettings() { WebRequestSettings::Current() = WebRequestSettings(); }

  // For the transfer backends:
  // Received body bytes for `request`; false once they pass its cap (the transfer must stop).
  static bool Append(WebRequest* request, const char* data, size_t bytes) {
    return request->AppendBody(data, bytes);
  }
  // The backend's transfer of a request in flight.
  template <class T>
  static T* TransferOf(WebRequest* request) {
    return static_cast<T*>(request->transfer_);
  }
  // libcurl's body callback (desktop).
  static size_t OnBody(char* data, size_t size, size_t count, void* self);

  static constexpr size_t kDefaultMaxBodyBytes = WebRequestSettings::kDefaultMaxBodyBytes;
  static constexpr long kMaxRedirects = 5;

 private:
  friend class WebRequest;
  // Starts the transfer of `request` (an http, https or file URL of `scheme`; a form POST when `form` is
  // set) with the current settings: TLS verified, redirects bounded and never from https to http or to
  // other schemes; false (with `error` set) when it cannot be started.
  // While libcurl is still loading on a worker the request waits in the pump, counted in flight, until
  // a Poll finds the library loaded.
  static bool Start(WebRequest* request, const std::string& scheme, const WebRequest::FormFields* form,
                    std::string* error);
  // Start's transfer, made now.
  static bool StartTransfer(WebRequest* request, const std::string& scheme,
                            const WebRequest::FormFields* form, std::string* error);
  // Starts the requests that waited for libcurl once it is loaded (a failed start fails its request).
  static void StartWaiting();
  // Takes a request's transfer out of the pump and frees it; no effect if it is not in flight.
  static void Remove(WebRequest* request);
};

}  // namespace mw
