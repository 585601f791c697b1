/*
 * Turns a URL into a pollable request and records how it ended. Get and PostForm both go through
 * Start, which hands back a request even when it refuses one, so a caller learns of a refusal from
 * the done flag and error text. While a transfer runs, the pump feeds bytes to AppendBody and
 * reports the end through Complete. The pump keeps a plain pointer to the request, so the
 * destructor and Abort must take it out of there first.
 */
#include "platform/services/WebRequest.h"

#include <algorithm>
#include <cctype>

#include "platform/services/WebRequestPump.h"

namespace mw {
namespace {

// The scheme in lower case, or empty when the URL does not start with one.
std::string SchemeOf(const std::string& url) {
  size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    bool valid = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
    if (!valid) return {};
    scheme += static_cast<char>(std::tolower(c));
  }
  return scheme;
}

void AppendEncoded(std::string& out, const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  // Unsigned matters: a negative char would break isalnum and index before kHex. Byte 0xC3 gives
  // "%C3".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
}

}  // namespace

WebRequest::WebRequest(std::string url) : url_(std::move(url)) {}

WebRequest::~WebRequest() {
  if (transfer_) WebRequestPump::Remove(this);
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) {
  return Start(url, nullptr);
}

std::shared_ptr<WebRequest> WebRequest::PostForm(const std::string& url, FormFields fields) {
  return Start(url, &fields);
}

std::string WebRequest::Escape(const std::string& text) {
  std::string out;
  AppendEncoded(out, text);
  return out;
}

std::string WebRequest::EncodeForm(const FormFields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    // Each pair adds at least "=", so the separator is right even after an empty name and value.
    if (!out.empty()) out += '&';
    AppendEncoded(out, name);
    out += '=';
    AppendEncoded(out, value);
  }
  return out;
}

std::shared_ptr<WebRequest> WebRequest::Start(const std::string& url, const FormFields* form) {
  std::shared_ptr<WebRequest> request(new WebRequest(url));

  // Phase 1: refuse what we never fetch, before the pump sees it.
  const std::string scheme = SchemeOf(url);
  if (scheme.empty()) {
    request->Fail("malformed URL: no scheme");
    return request;
  }
  if (scheme != "http" && scheme != "https" && scheme != "file") {
    request->Fail("unsupported URL scheme \"" + scheme + "\" (only http, https and file)");
    return request;
  }
  if (scheme != "file" && WebRequestPump::Offline()) {
    request->Fail(WebRequestPump::kOfflineError);
    return request;
  }
  if (form && scheme == "file") {
    request->Fail("form POST needs an http or https URL, not \"file\"");
    return request;
  }

  // Phase 2: the pump configures and starts the transfer; nothing runs until the next Poll.
  std::string error;
  if (!WebRequestPump::Start(request.get(), scheme, form, &error)) request->Fail(error);
  return request;
}

void WebRequest::Abort() {
  if (done_) return;
  WebRequestPump::Remove(this);
  Fail("request aborted");
}

void WebRequest::Fail(std::string error) {
  error_ = std::move(error);
  done_ = true;
}

bool WebRequest::AppendBody(const char* data, size_t bytes) {
  // Compares with the room left, as adding the sizes could wrap; min stops the subtraction going
  // below zero. With a cap of 10 and 8 held, 3 more bytes are refused whole and the 8 stay.
  if (bytes > max_body_bytes_ - std::min(body_.size(), max_body_bytes_)) {
    body_too_large_ = true;
    return false;
  }
  body_.append(data, bytes);
  return true;
}

void WebRequest::Complete(long status, const std::string& transport_error) {
  status_ = status;
  // The cap comes first because refusing bytes also makes curl report a write error, which would
  // hide the real reason.
  if (body_too_large_) {
    Fail("response body too large (limit " + std::to_string(max_body_bytes_) + " bytes)");
  } else if (!transport_error.empty()) {
    Fail(transport_error);
  } else if (status_ >= 400) {
    Fail("HTTP " + std::to_string(status_));
  } else {
    done_ = true;
  }
}

}  // namespace mw
