// The web: transfers on the browser's fetch (emscripten_fetch over XMLHttpRequest). The browser verifies
// TLS itself and cannot be told otherwise; a page served over https cannot fetch http at all (mixed
// content), and redirects are followed by the browser. The body cap and the whole-transfer time-out
// are ours as on the desktop. Packaged files (file://) are read from the preloaded file system. A
// transfer finishes, as on the desktop, only in the Poll after the browser has answered.
#include "platform/services/WebRequestPump.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/services/WebRequest.h"

namespace mw {
namespace {

// A transfer: the browser's fetch (null for a file read) and, once answered, what it said.
struct Transfer {
  emscripten_fetch_t* fetch = nullptr;
  bool answered = false;
  long status = 0;
  std::string error;
  std::string file;  // file:// reads: the path
};

struct PumpState {
  std::unordered_set<WebRequest*> in_flight;
};
PumpState& State() {
  static PumpState* state = new PumpState();  // never destroyed: requests may outlive static destruction
  return *state;
}

// The path of a file:// URL ("file:///a%20b" is "/a b"); empty when it names another host.
std::string FilePath(const std::string& url) {
  std::string rest = url.substr(url.find(':') + 1);
  if (rest.rfind("//", 0) == 0) {
    rest = rest.substr(2);
    const size_t slash = rest.find('/');
    const std::string host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost") return {};
    rest = slash == std::string::npos ? "/" : rest.substr(slash);
  }
  std::string path;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '%' && i + 2 < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(rest[i + 2]))) {
      path += static_cast<char>(std::stoi(rest.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      path += rest[i];
    }
  }
  return path;
}

void Answered(emscripten_fetch_t* fetch) {
  auto* request = static_cast<WebRequest*>(fetch->userData);
  if (!request || !State().in_flight.count(request)) return;
  auto* transfer = WebRequestPump::TransferOf<Transfer>(request);
  transfer->answered = true;
  transfer->status = fetch->status;
  if (fetch->status == 0) {
    transfer->error =
        "the browser could not reach the server (network error, refused connection, an "
        "untrusted certificate or a page of another origin without CORS)";
  } else if (fetch->numBytes > 0) {
    WebRequestPump::Append(request, fetch->data, static_cast<size_t>(fetch->numBytes));
  }
}

void OnProgress(emscripten_fetch_t* fetch) {
  auto* request = static_cast<WebRequest*>(fetch->userData);
  if (!request || !State().in_flight.count(request)) return;
  // a body past the cap is not waited for
  if (fetch->totalBytes > WebRequestSettings::Current().max_body_bytes ||
      fetch->dataOffset > WebRequestSettings::Current().max_body_bytes) {
    auto* transfer = WebRequestPump::TransferOf<Transfer>(request);
    WebRequestPump::Append(request, nullptr, WebRequestSettings::Current().max_body_bytes + 1);
    transfer->answered = true;
    transfer->status = fetch->status;
  }
}

void ReadFile(WebRequest* request, Transfer* transfer) {
  transfer->answered = true;
  if (transfer->file.empty()) {
    transfer->error = "file URL names another host";
    return;
  }
  std::ifstream in(transfer->file, std::ios::binary);
  if (!in) {
    transfer->error = "Couldn't read a file:// file";
    return;
  }
  std::vector<char> chunk(64 * 1024);
  while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0)
    if (!WebRequestPump::Append(request, chunk.data(), static_cast<size_t>(in.gcount()))) return;
}

}  // namespace

bool WebRequestPump::Start(WebRequest* request, const std::string& scheme, const WebRequest::FormFields* form,
                           std::string* error) {
  const WebRequestSettings& settings = WebRequestSettings::Current();
  request->max_body_bytes_ = settings.max_body_bytes;
  auto* transfer = new Transfer();
  if (scheme == "file") {
    transfer->file = FilePath(request->url());
  } else {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, form ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = &Answered;
    attr.onerror = &Answered;
    attr.onprogress = &OnProgress;
    attr.userData = request;
    attr.timeoutMSecs = static_cast<unsigned long>(settings.total_timeout.count());
    static const char* const kFormHeaders[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};
    std::string body;
    if (form) {
      body = WebRequest::EncodeForm(*form);
      attr.requestHeaders = kFormHeaders;
      attr.requestData = body.data();
      attr.requestDataSize = body.size();
    }
    // (the fetch copies the body before it returns)
    transfer->fetch = emscripten_fetch(&attr, request->url().c_str());
    if (!transfer->fetch) {
      delete transfer;
      *error = "could not start the transfer";
      return false;
    }
  }
  request->transfer_ = transfer;
  State().in_flight.insert(request);
  return true;
}

void WebRequestPump::Remove(WebRequest* request) {
  if (!request->transfer_) return;
  auto* transfer = TransferOf<Transfer>(request);
  if (transfer->fetch) {
    transfer->fetch->userData = nullptr;
    emscripten_fetch_close(transfer->fetch);  // aborts it when still running
  }
  delete transfer;
  request->transfer_ = nullptr;
  State().in_flight.erase(request);
}

void WebRequestPump::Poll() {
  PumpState& s = State();
  std::vector<WebRequest*> open(s.in_flight.begin(), s.in_flight.end());
  for (WebRequest* request : open) {
    auto* transfer = TransferOf<Transfer>(request);
    if (!transfer->fetch && !transfer->answered) ReadFile(request, transfer);
    if (!transfer->answered) continue;
    const long status = transfer->fetch ? transfer->status : 0;
    const std::string reason = transfer->error;
    Remove(request);
    request->Complete(status, reason);
  }
}

void WebRequestPump::Shutdown() {
  PumpState& s = State();
  std::vector<WebRequest*> open(s.in_flight.begin(), s.in_flight.end());
  for (WebRequest* request : open) request->Abort();
}

void WebRequestPump::Wait(std::chrono::milliseconds) {
  // a page cannot block: the browser answers between frames
}

bool WebRequestPump::PollUntilDone(const WebRequest& request, int) {
  Poll();
  return request.isDone();
}

size_t WebRequestPump::InFlight() {
  return State().in_flight.size();
}

}  // namespace mw
