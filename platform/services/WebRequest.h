#pragma once
// One HTTP(S) or file:// request, run by the WebRequestPump in the background of the frame loop and polled
// by the game (done flag, error text, body text). Main thread only. What is the same on every platform
// (schemes, forms, the body cap, how a finished transfer reads) is here; the transfer itself is the
// pump's (libcurl on the desktop, the browser's fetch on the web).
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mw {

class WebRequest {
 public:
  using FormFields = std::vector<std::pair<std::string, std::string>>;

  // Starts a GET of an http, https or file:// URL; the transfer runs in WebRequestPump::Poll. A URL with
  // another scheme gives a request that is already done with an error naming the scheme.
  static std::shared_ptr<WebRequest> Get(const std::string& url);
  // Starts a POST of `fields` URL-encoded as application/x-www-form-urlencoded, in the given order; http
  // and https only.
  static std::shared_ptr<WebRequest> PostForm(const std::string& url, FormFields fields);

  // Releasing the last reference to a request still in flight cancels its transfer.
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // True once the transfer has finished, failed or been aborted; never changes back.
  bool isDone() const { return done_; }
  // True when done without error (an HTTP status of 400 or above counts as an error).
  bool ok() const { return done_ && error_.empty(); }
  // Empty while running and after success; otherwise a readable reason ("HTTP 404", a time-out, ...).
  std::string error() const { return error_; }
  // The HTTP status of the final response; 0 for file:// reads and for requests that got no response.
  long status() const { return status_; }
  // The response body received so far (complete once done); kept on HTTP errors too.
  const std::string& text() const { return body_; }
  // The URL the request was started with.
  const std::string& url() const { return url_; }
  // Stops a request in flight: it becomes done with the error "request aborted". No effect once done.
  void Abort();

  // Encodes name=value pairs joined by "&" the way HTML forms do (space as "+", others as %XX).
  static std::string EncodeForm(const FormFields& fields);
  // One form value escaped the same way: letters, digits and -._~ stay, space becomes "+", the rest %XX.
  static std::string Escape(const std::string& text);

 private:
  friend class WebRequestPump;
  explicit WebRequest(std::string url);
  static std::shared_ptr<WebRequest> Start(const std::string& url, const FormFields* form);
  void Fail(std::string error);
  // The pump's transfer ended with the HTTP `status` (0: none) and `transport_error` (empty: none).
  void Complete(long status, const std::string& transport_error);
  // Appends received body bytes; false (and the body marked too large) when they pass the cap.
  bool AppendBody(const char* data, size_t bytes);

  std::string url_;
  std::string body_;
  std::string error_;
  long status_ = 0;
  bool done_ = false;
  bool body_too_large_ = false;
  size_t max_body_bytes_ = 0;
  void* transfer_ = nullptr;  // the pump's transfer while in flight
};

}  // namespace mw
