#include "server/MorwickServer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "server/ReplyBuilder.h"

namespace mw::server {
namespace {

using HandlerResponse = httplib::Server::HandlerResponse;

constexpr const char* kControlPath = "/__control";
constexpr const char* kJson = "application/json; charset=utf-8";
constexpr const char* kText = "text/plain; charset=utf-8";

// Stalled and delayed requests each hold a worker, so keep enough for a test to stall several
// endpoints and still reach the control endpoint.
constexpr size_t kWorkerThreads = 32;

bool IsControlPath(const std::string& path) {
  return path.rfind(kControlPath, 0) == 0;
}

void SendText(httplib::Response& res, int status, const std::string& text) {
  res.status = status;
  res.set_content(text, kText);
}

void SendJson(httplib::Response& res, const nlohmann::json& value) {
  res.status = 200;
  res.set_content(value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", kJson);
}

// Answers 400 naming the first of `keys` the request lacks; true when all are present.
bool RequireKeys(const httplib::Request& req, httplib::Response& res, std::initializer_list<const char*> keys,
                 const char* what) {
  for (const char* key : keys) {
    if (!req.has_param(key)) {
      SendText(res, 400, std::string("missing ") + what + " \"" + key + "\"\n");
      return false;
    }
  }
  return true;
}

// Parameters as a JSON object; a key sent more than once keeps all its values, in an array.
nlohmann::json ParamsJson(const httplib::Params& params) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, value] : params) {
    if (!out.contains(key)) {
      out[key] = value;
    } else {
      if (!out[key].is_array()) out[key] = nlohmann::json::array({out[key]});
      out[key].push_back(value);
    }
  }
  return out;
}

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

std::string OpenSslError() {
  char text[256] = "no detail";
  if (unsigned long code = ERR_get_error()) ERR_error_string_n(code, text, sizeof text);
  ERR_clear_error();
  return text;
}

std::string ErrorText(int status) {
  switch (status) {
    case 400:
      return "bad request\n";
    case 404:
      return "not found\n";
    case 405:
      return "method not allowed\n";
    case 413:
      return "request body too large\n";
    case 414:
      return "request URI too long\n";
    default:
      return "error " + std::to_string(status) + "\n";
  }
}

}  // namespace

MorwickServer::MorwickServer(ServerOptions options)
    : options_(std::move(options)),
      log_store_(options_.data_dir / "appli_log.jsonl", options_.max_log_bytes) {}

MorwickServer::~MorwickServer() {
  Stop();
}

void MorwickServer::Start() {
  // Stop wakes every waiting request for good, so a server object serves one run only.
  if (started_) throw std::logic_error("a MorwickServer can be started once");
  started_ = true;
  if (options_.data_dir.empty()) throw std::runtime_error("a data folder is needed (--data)");
  std::filesystem::create_directories(options_.data_dir);
  // it holds the made private key and the players' uploaded logs: the owner's alone
  std::filesystem::permissions(options_.data_dir, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  control_token_ = ControlToken::EnsureIn(options_.data_dir);
  for (const auto& [path, fault] : options_.initial_faults) {
    const auto paths = EndpointPaths();
    if (path != FaultSwitch::kEveryPath && std::find(paths.begin(), paths.end(), path) == paths.end()) {
      throw std::runtime_error("fault path \"" + path + "\" is not an endpoint path");
    }
    faults_.Set(path, fault);
  }

  http_ = MakeHttpServer();
  ConfigureServer();
  InstallRoutes();
  port_ = Bind();
  http_->WidenBacklog();
  thread_ = std::thread([this] {
    http_->listen_after_bind();
    serving_ended_ = true;
  });
  // The library ignores a stop that comes before its accept loop runs, and would then serve
  // forever; so Start returns only once that loop is up.
  while (!http_->is_running() && !serving_ended_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!http_->is_running()) {
    thread_.join();
    throw std::runtime_error("the server stopped as soon as it started on 127.0.0.1:" +
                             std::to_string(port_));
  }
}

void MorwickServer::Stop() {
  if (!http_) return;
  faults_.Shutdown();
  http_->stop();
  if (thread_.joinable()) thread_.join();
  http_->StopServing();
  http_.reset();
}

std::unique_ptr<GatedServer> MorwickServer::MakeHttpServer() {
  GatedServer::Limits limits;
  limits.gate.header_time = options_.header_time_limit;
  limits.gate.header_bytes = options_.max_header_bytes;
  limits.workers = kWorkerThreads;
  // The handshakes are most of a connection's work: one gate thread per core.
  limits.gates = std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 16);
  if (options_.plain_http) return std::make_unique<GatedServer>(nullptr, limits);

  if (options_.cert_file.empty() != options_.key_file.empty()) {
    throw std::runtime_error("a given certificate needs both --cert and --key");
  }
  if (!options_.cert_file.empty()) {
    // A given chain: whoever issued it is the client's business; the chain file is the best guess.
    certificates_ = {options_.cert_file, options_.cert_file, options_.key_file};
  } else {
    const auto dir = options_.cert_dir.empty() ? options_.data_dir / "tls" : options_.cert_dir;
    certificates_ = CertificateMaker::EnsureIn(dir);
  }

  const std::string cert = certificates_.cert_file.string();
  const std::string key = certificates_.key_file.string();
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  const bool usable = ctx && SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION) == 1 &&
                      SSL_CTX_use_certificate_chain_file(ctx, cert.c_str()) == 1 &&
                      SSL_CTX_use_PrivateKey_file(ctx, key.c_str(), SSL_FILETYPE_PEM) == 1 &&
                      SSL_CTX_check_private_key(ctx) == 1;
  if (!usable) {
    const std::string detail = OpenSslError();
    SSL_CTX_free(ctx);
    throw std::runtime_error("cannot use certificate " + cert + " with key " + key + ": " + detail);
  }
  // A client may not make the server renegotiate (each costs the server a handshake's work).
  SSL_CTX_set_options(ctx, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
  return std::make_unique<GatedServer>(ctx, limits);
}

void MorwickServer::ConfigureServer() {
  // A client that hangs up on a stalled request must not take the process down with SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  // The library's default adds SO_REUSEPORT, which lets a second server share a busy port and
  // take half its connections; a busy port must be an error instead.
  // Replies go out at once: with Nagle on, a reply's last segment waits for the client's delayed
  // acknowledgement (about 40 ms a request). Set on the listening socket, which the accepted ones
  // inherit.
  http_->set_socket_options([](socket_t sock) {
    const int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  });
  http_->set_payload_max_length(options_.max_body_bytes);
  // The web version of the game is a page of another origin: its requests (GETs and form POSTs, which
  // need no preflight) may read the replies. No credentials are ever sent, so any origin may.
  http_->set_default_headers({{"Access-Control-Allow-Origin", "*"}});
  http_->set_pre_routing_handler(
      [this](const Request& req, Response& res) { return BeforeEndpoint(req, res); });
  http_->set_post_routing_handler([this](const Request& req, Response& res) { AfterEndpoint(req, res); });
  http_->set_error_handler([](const Request&, Response& res) {
    if (res.body.empty()) SendText(res, res.status, ErrorText(res.status));
  });
  http_->set_exception_handler([](const Request& req, Response& res, std::exception_ptr error) {
    std::string what = "unknown exception";
    try {
      if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    std::cerr << "morwick-server: " << req.method << " " << req.path << " failed: " << what << std::endl;
    SendText(res, 500, "internal error\n");
  });
  if (options_.log_requests) {
    http_->set_logger([](const Request& req, const Response& res) {
      std::cerr << req.method << " " << req.path << " -> " << res.status << std::endl;
    });
  }
}

void MorwickServer::InstallRoutes() {
  auto plain = [this](Endpoint handler) {
    return [this, handler](const Request& req, Response& res) { (this->*handler)(req, res); };
  };
  http_->Get(BootPath(), plain(&MorwickServer::HandleBootRequest));
  http_->Get(AdPagePath(), plain(&MorwickServer::HandleAdPage));
  http_->Get(SettingsPath(), plain(&MorwickServer::HandleSettingsDocument));
  http_->Post(LogUploadPath(), FormHandler(&MorwickServer::HandleLogUpload));
  http_->Post(SharePath(), FormHandler(&MorwickServer::HandleShareText));

  http_->Post(kControlPath, FormHandler(&MorwickServer::HandleControlSet));
  http_->Get(kControlPath, plain(&MorwickServer::HandleControlState));
  http_->Get(std::string(kControlPath) + "/records", plain(&MorwickServer::HandleControlRecords));
  http_->Get(std::string(kControlPath) + "/requests", plain(&MorwickServer::HandleControlRequests));
}

// The library caps bodies that announce their length; a chunked body announces none, so the cap is
// counted here while reading. The form fields join the query parameters.
httplib::Server::HandlerWithContentReader MorwickServer::FormHandler(Endpoint handler) {
  return [this, handler](const Request& req, Response& res, const httplib::ContentReader& read) {
    Request form = req;
    bool too_big = false;
    const bool complete = read([&](const char* data, size_t size) {
      if (form.body.size() + size > options_.max_body_bytes) {
        too_big = true;
        return false;
      }
      form.body.append(data, size);
      return true;
    });
    if (!complete) {
      const int status = too_big || res.status == 413 ? 413 : 400;
      res.set_header("Connection", "close");
      SendText(res, status, ErrorText(status));
      return;
    }
    const std::string type = req.get_header_value("Content-Type");
    if (type.empty() || type.rfind("application/x-www-form-urlencoded", 0) == 0) {
      httplib::detail::parse_query_text(form.body, form.params);
    }
    (this->*handler)(form, res);
  };
}

int MorwickServer::Bind() {
  const char* host = "127.0.0.1";
  if (options_.port == 0) {
    const int port = http_->bind_to_any_port(host);
    if (port <= 0) throw std::runtime_error("cannot bind a free port on 127.0.0.1");
    return port;
  }
  if (!http_->bind_to_port(host, options_.port)) {
    throw std::runtime_error("cannot bind 127.0.0.1:" + std::to_string(options_.port) +
                             " (in use, or not allowed)");
  }
  return options_.port;
}

std::string MorwickServer::BaseUrl() const {
  return std::string(options_.plain_http ? "http" : "https") + "://" + AppHost();
}

std::string MorwickServer::AppHost() const {
  return "127.0.0.1:" + std::to_string(port_);
}

std::string MorwickServer::BootPath() const {
  return "/app/" + options_.config.app_name + "/init.php";
}
std::string MorwickServer::AdPagePath() const {
  return "/app/qoxads.php";
}
std::string MorwickServer::SettingsPath() const {
  return "/" + options_.config.app_name + "/init_and.php";
}
std::string MorwickServer::SharePath() const {
  return "/" + options_.config.app_name + "/share/str.php";
}
std::string MorwickServer::LogUploadPath() {
  return "/api/escape/appli_log.php";
}

std::vector<std::string> MorwickServer::EndpointPaths() const {
  return {BootPath(), AdPagePath(), SettingsPath(), SharePath(), LogUploadPath()};
}

std::filesystem::path MorwickServer::ControlTokenFile() const {
  return options_.data_dir / ControlToken::kFileName;
}

bool MorwickServer::ControlAllowed(const Request& req) const {
  return ControlToken::Matches(control_token_, req.get_header_value(ControlToken::kHeader));
}

// Faults are played before the endpoint runs (and before a request body is read); the control
// endpoint is never faulted, so a test can always clear what it set, but it answers only its token.
HandlerResponse MorwickServer::BeforeEndpoint(const Request& req, Response& res) {
  if (IsControlPath(req.path)) {
    if (ControlAllowed(req)) return HandlerResponse::Unhandled;
    res.set_header("Connection", "close");
    SendText(res, 401, std::string("the control endpoint needs the ") + ControlToken::kHeader + " header\n");
    return HandlerResponse::Handled;
  }
  journal_.Record({{"method", req.method}, {"path", req.path}, {"query", ParamsJson(req.params)}});
  return PlayFault(req, res);
}

HandlerResponse MorwickServer::PlayFault(const Request& req, Response& res) {
  const Fault fault = faults_.Lookup(req.path);
  switch (fault.kind) {
    case Fault::Kind::kDelay:
      if (!faults_.Delay(fault.ms)) {
        SendText(res, 503, "server is stopping\n");
        return HandlerResponse::Handled;
      }
      return HandlerResponse::Unhandled;
    case Fault::Kind::kStatus:
      res.status = fault.code;
      if (fault.code != 204 && fault.code != 304) {
        res.set_content("fault: status " + std::to_string(fault.code) + "\n", kText);
      }
      // The request body, if any, is left unread, so this connection cannot carry another request.
      res.set_header("Connection", "close");
      return HandlerResponse::Handled;
    case Fault::Kind::kStall:
      return PlayStall(req, res);
    default:
      return HandlerResponse::Unhandled;
  }
}

HandlerResponse MorwickServer::PlayStall(const Request& req, Response& res) {
  switch (faults_.WaitWhileStalled(
      req.path, [&] { return PeerGone(req); }, options_.stall_limit)) {
    case FaultSwitch::StallEnd::kCleared:
      // Whatever the switch holds now applies, as if the request had just arrived.
      return PlayFault(req, res);
    case FaultSwitch::StallEnd::kPeerGone:
      res.set_header("Connection", "close");
      SendText(res, 503, "client gave up\n");
      return HandlerResponse::Handled;
    case FaultSwitch::StallEnd::kShutdown:
      SendText(res, 503, "server is stopping\n");
      return HandlerResponse::Handled;
    case FaultSwitch::StallEnd::kLimit:
      break;
  }
  SendText(res, 504, "stalled past the server's limit\n");
  return HandlerResponse::Handled;
}

// Only a TLS request exposes its socket; a plain-HTTP stall waits for the switch or the limit.
bool MorwickServer::PeerGone(const Request& req) const {
  if (!req.ssl) return false;
  const int fd = SSL_get_fd(req.ssl);
  if (fd < 0) return false;
  pollfd entry{fd, POLLRDHUP, 0};
  return ::poll(&entry, 1, 0) > 0 && (entry.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

void MorwickServer::AfterEndpoint(const Request& req, Response& res) {
  if (IsControlPath(req.path)) return;
  const Fault fault = faults_.Lookup(req.path);
  if (fault.kind != Fault::Kind::kMalformed && fault.kind != Fault::Kind::kEmpty) return;
  res.body = fault.kind == Fault::Kind::kMalformed ? ReplyBuilder::Malformed(res.body) : std::string();
  // The library has already announced the endpoint's length by now.
  res.headers.erase("Content-Length");
  res.set_header("Content-Length", std::to_string(res.body.size()));
}

void MorwickServer::HandleBootRequest(const Request& req, Response& res) {
  if (!RequireKeys(req, res, {"installsend", "os", "version", "bundle", "lang"}, "query key")) return;
  res.set_content(ReplyBuilder::BootReply(options_.config), kJson);
}

void MorwickServer::HandleAdPage(const Request& req, Response& res) {
  if (!RequireKeys(req, res, {"appid", "version", "os"}, "query key")) return;
  res.set_content(ReplyBuilder::AdPage(options_.config), "text/html; charset=utf-8");
}

void MorwickServer::HandleSettingsDocument(const Request& req, Response& res) {
  if (!RequireKeys(req, res, {"version"}, "query key")) return;
  res.set_content(ReplyBuilder::SettingsDocument(options_.config), "text/xml; charset=utf-8");
}

void MorwickServer::HandleLogUpload(const Request& req, Response& res) {
  if (!RequireKeys(req, res, {"hash", "os", "aid"}, "form field")) return;
  log_store_.Append({{"received", UtcNow()}, {"path", req.path}, {"fields", ParamsJson(req.params)}});
  SendText(res, 200, "OK\n");
}

void MorwickServer::HandleShareText(const Request& req, Response& res) {
  if (!RequireKeys(req, res, {"com"}, "form field")) return;
  SendText(res, 200, ReplyBuilder::ShareText(options_.config, req.get_param_value("com")));
}

void MorwickServer::HandleControlSet(const Request& req, Response& res) {
  if (!RequireKeys(req, res, {"fault"}, "form field")) return;
  const std::string path = req.has_param("path") ? req.get_param_value("path") : FaultSwitch::kEveryPath;
  const auto paths = EndpointPaths();
  if (path != FaultSwitch::kEveryPath && std::find(paths.begin(), paths.end(), path) == paths.end()) {
    SendText(res, 400, "unknown path \"" + path + "\" (expected * or an endpoint path)\n");
    return;
  }
  Fault fault;
  try {
    fault =
        Fault::Parse(req.get_param_value("fault"), req.get_param_value("ms"), req.get_param_value("code"));
  } catch (const std::invalid_argument& e) {
    SendText(res, 400, std::string(e.what()) + "\n");
    return;
  }
  if (fault.kind == Fault::Kind::kNone && !req.has_param("path")) {
    faults_.ClearAll();
  } else {
    faults_.Set(path, fault);
  }
  SendJson(res, faults_.State());
}

void MorwickServer::HandleControlState(const Request&, Response& res) {
  SendJson(res, faults_.State());
}

// The records go out as they are read, a batch at a time, so the reply never holds the whole store.
void MorwickServer::HandleControlRecords(const Request&, Response& res) {
  res.status = 200;
  res.set_chunked_content_provider(kJson, [this](size_t, httplib::DataSink& sink) {
    std::string batch = "[";
    bool first = true;
    bool open = true;
    log_store_.ForEach([&](const nlohmann::json& record) {
      batch += first ? "\n" : ",\n";
      first = false;
      batch += record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      if (batch.size() >= 64 * 1024) {
        open = sink.write(batch.data(), batch.size());
        batch.clear();
      }
      return open;
    });
    if (!open) return false;
    batch += first ? "]\n" : "\n]\n";
    if (!sink.write(batch.data(), batch.size())) return false;
    sink.done();
    return true;
  });
}

void MorwickServer::HandleControlRequests(const Request&, Response& res) {
  SendJson(res, journal_.Entries());
}

}  // namespace mw::server
