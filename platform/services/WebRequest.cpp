/*
 * Carries one transfer from URL to result. Get and PostForm both go through Start, which checks
 * the URL, configures a curl easy handle and gives it to WebRequestPump; a failure on the way
 * still returns a request, already done and with its error set. While the pump polls, curl calls
 * OnBody with the data and the pump then calls Finish, which settles status and error. curl holds
 * raw pointers into the request, so the handle has to be removed before the request goes away.
 */
#include "platform/services/WebRequest.h"

#include <curl/curl.h>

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

// The static runs curl's global set-up once, at the first request that gets this far; a failure is
// remembered and not retried.
bool CurlReady() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

void AppendEncoded(std::string& out, const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  // Works byte by byte, so a UTF-8 character becomes several escapes: "é" is C3 A9 and comes out
  // as "%C3%A9". The unsigned type keeps c >> 4 within 0 to 15, the range of kHex.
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

// The error buffer starts zeroed, so Finish reads an empty string when curl has written nothing to
// it.
WebRequest::WebRequest(std::string url) : url_(std::move(url)), curl_error_(new char[CURL_ERROR_SIZE]()) {}

WebRequest::~WebRequest() {
  // Runs before the members are destroyed, while the body and error buffer that curl points to
  // still exist.
  if (curl_) WebRequestPump::Remove(this);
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
    // After the first field out holds at least "=", so this test is right even for an empty name.
    // The fields a="1 2" and b="x&y" give "a=1+2&b=x%26y".
    if (!out.empty()) out += '&';
    AppendEncoded(out, name);
    out += '=';
    AppendEncoded(out, value);
  }
  return out;
}

std::shared_ptr<WebRequest> WebRequest::Start(const std::string& url, const FormFields* form) {
  std::shared_ptr<WebRequest> request(new WebRequest(url));

  // Phase 1: refuse what we never fetch, before curl sees it.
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
  if (!CurlReady()) {
    request->Fail("network library failed to initialise");
    return request;
  }

  // Phase 2: configure the transfer. TLS verification is never optional; redirects may not leave HTTP(S),
  // so a server cannot bounce us into reading local files, and from https only to https, so a reply we
  // asked for encrypted never arrives in plain text.
  CURL* easy = curl_easy_init();
  if (!easy) {
    request->Fail("could not create a transfer");
    return request;
  }
  const WebRequestPump::Settings settings = WebRequestPump::CurrentSettings();
  // The cap is copied into the request, so a later SetMaxBodyBytes does not change a transfer
  // already started.
  request->max_body_bytes_ = settings.max_body_bytes;
  CURLcode rc = CURLE_OK;
  // Keeps the first failure and skips the options after it, so a single check of rc at the end
  // covers the whole set-up.
  auto set = [&](CURLoption option, auto value) {
    if (rc == CURLE_OK) rc = curl_easy_setopt(easy, option, value);
  };
  set(CURLOPT_URL, url.c_str());
  set(CURLOPT_PRIVATE, static_cast<void*>(request.get()));
  set(CURLOPT_ERRORBUFFER, request->curl_error_.get());
  set(CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
  set(CURLOPT_WRITEDATA, static_cast<void*>(request.get()));
  set(CURLOPT_PROTOCOLS_STR, "http,https,file");
  set(CURLOPT_REDIR_PROTOCOLS_STR, scheme == "https" ? "https" : "http,https");
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, WebRequestPump::kMaxRedirects);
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
    // body is gone before the transfer runs, hence the copying option. The size is set ahead of it
    // because curl uses that size when it makes the copy.
    const std::string body = EncodeForm(*form);
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    set(CURLOPT_COPYPOSTFIELDS, body.c_str());
  }
  if (rc != CURLE_OK) {
    curl_easy_cleanup(easy);
    request->Fail(std::string("could not configure the transfer: ") + curl_easy_strerror(rc));
    return request;
  }

  // Phase 3: hand it to the pump; nothing runs until the next Poll.
  std::string error;
  // On failure the handle still belongs to this function and is freed here. curl_ is set only
  // after success, so the destructor does not ask the pump to remove a handle it never took.
  if (!WebRequestPump::Add(request.get(), easy, &error)) {
    curl_easy_cleanup(easy);
    request->Fail(error);
    return request;
  }
  request->curl_ = easy;
  return request;
}

void WebRequest::Abort() {
  if (done_) return;
  // Remove comes first so that curl can no longer call back into a request that is marked done.
  WebRequestPump::Remove(this);
  Fail("request aborted");
}

void WebRequest::Fail(std::string error) {
  error_ = std::move(error);
  done_ = true;
}

size_t WebRequest::OnBody(char* data, size_t size, size_t count, void* self) {
  auto* request = static_cast<WebRequest*>(self);
  const size_t bytes = size * count;
  // Compares with the room left instead of adding, which could overflow. With a cap of 100 and 90
  // bytes held, a chunk of 10 fits and one of 11 is refused whole; min keeps the subtraction from
  // wrapping below zero.
  if (bytes > request->max_body_bytes_ - std::min(request->body_.size(), request->max_body_bytes_)) {
    request->body_too_large_ = true;
    return 0;  // makes curl stop with a write error, which Finish reports as the cap
  }
  request->body_.append(data, bytes);
  return bytes;
}

void WebRequest::Finish(int curl_code) {
  const auto code = static_cast<CURLcode>(curl_code);
  // The status is read from the handle, so Poll has to call this before it removes the request.
  if (curl_) {
    long status = 0;
    curl_easy_getinfo(static_cast<CURL*>(curl_), CURLINFO_RESPONSE_CODE, &status);
    status_ = status;
  }
  // Has to come before the general error case: a refusal by OnBody reaches here as a plain write
  // error, which would hide the real reason.
  if (body_too_large_ || code == CURLE_FILESIZE_EXCEEDED) {
    Fail("response body too large (limit " + std::to_string(max_body_bytes_) + " bytes)");
  } else if (code != CURLE_OK) {
    std::string reason = curl_easy_strerror(code);
    // Adds curl's detailed message unless it is empty or merely repeats the general one.
    if (curl_error_[0] != '\0' && reason != curl_error_.get())
      reason += std::string(": ") + curl_error_.get();
    Fail(reason);
  } else if (status_ >= 400) {
    Fail("HTTP " + std::to_string(status_));
  } else {
    done_ = true;
  }
}

}  // namespace mw
