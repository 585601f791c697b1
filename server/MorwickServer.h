#pragma once

#include <httplib.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/CertificateMaker.h"
#include "server/ControlToken.h"
#include "server/FaultSwitch.h"
#include "server/GatedServer.h"
#include "server/LogStore.h"
#include "server/RequestJournal.h"
#include "server/ServerOptions.h"

namespace mw::server {

// Both remote services of the game on one loopback port, told apart by path:
//   app server   /app/<app>/init.php   boot reply (JSON)
//                /app/qoxads.php       in-house ad page (HTML)
//   game server  /<app>/init_and.php   settings document (XML)
//                /<app>/share/str.php  share text
//                /api/escape/appli_log.php  log upload, stored in the data folder
// plus the test control endpoint under /__control, which answers only requests that carry the control
// token (ControlToken) of the data folder. The app server's host is 127.0.0.1:<port>, the game
// server's root is <scheme>://127.0.0.1:<port>/. Handshakes and header blocks are read off the worker
// threads, within a time and size bound (GatedServer), so slow clients cannot hold the workers.
class MorwickServer {
 public:
  // Takes the options; nothing is bound or written until Start.
  explicit MorwickServer(ServerOptions options);

  // Stops the server if it still runs.
  ~MorwickServer();

  MorwickServer(const MorwickServer&) = delete;
  MorwickServer& operator=(const MorwickServer&) = delete;

  // Prepares the data folder, its control token and the TLS identity, binds 127.0.0.1 and serves on a
  // background thread; returns once the port accepts connections. Once per object. Throws
  // std::runtime_error on any failure.
  void Start();

  // Releases every delayed or stalled request, stops accepting and joins the serving thread.
  void Stop();

  // The bound port (valid after Start).
  int port() const { return port_; }

  // "https://127.0.0.1:<port>" (or http with plain_http).
  std::string BaseUrl() const;

  // The app server's host as the game's configuration names it: "127.0.0.1:<port>".
  std::string AppHost() const;

  // The game server's root, ending in "/".
  std::string GameRoot() const { return BaseUrl() + "/"; }

  // The TLS files in use (empty paths with plain_http).
  const CertificateFiles& certificates() const { return certificates_; }

  // The boot request's path.
  std::string BootPath() const;
  // The in-house ad page's path.
  std::string AdPagePath() const;
  // The settings document's path.
  std::string SettingsPath() const;
  // The share text's path.
  std::string SharePath() const;
  // The log upload's path.
  static std::string LogUploadPath();
  // Every endpoint path, in the order of the class comment.
  std::vector<std::string> EndpointPaths() const;

  // The control endpoint's token (valid after Start).
  const std::string& control_token() const { return control_token_; }
  // The file in the data folder that keeps the token (for tests and ./run to read).
  std::filesystem::path ControlTokenFile() const;

  // The switches the control endpoint also sets.
  FaultSwitch& faults() { return faults_; }

  // The stored log uploads.
  const LogStore& log_store() const { return log_store_; }

  // How many connections wait for their handshake or header block now (tests).
  size_t GateHeldCount() const { return http_ ? http_->GateHeldCount() : 0; }

  // The requests the endpoints received.
  const RequestJournal& journal() const { return journal_; }

 private:
  using Request = httplib::Request;
  using Response = httplib::Response;

  std::unique_ptr<GatedServer> MakeHttpServer();
  void ConfigureServer();
  void InstallRoutes();
  int Bind();

  using Endpoint = void (MorwickServer::*)(const Request&, Response&);
  httplib::Server::HandlerWithContentReader FormHandler(Endpoint handler);

  bool ControlAllowed(const Request& req) const;
  httplib::Server::HandlerResponse BeforeEndpoint(const Request& req, Response& res);
  void AfterEndpoint(const Request& req, Response& res);
  httplib::Server::HandlerResponse PlayFault(const Request& req, Response& res);
  httplib::Server::HandlerResponse PlayStall(const Request& req, Response& res);
  bool PeerGone(const Request& req) const;

  void HandleBootRequest(const Request& req, Response& res);
  void HandleAdPage(const Request& req, Response& res);
  void HandleSettingsDocument(const Request& req, Response& res);
  void HandleLogUpload(const Request& req, Response& res);
  void HandleShareText(const Request& req, Response& res);

  void HandleControlSet(const Request& req, Response& res);
  void HandleControlState(const Request& req, Response& res);
  void HandleControlRecords(const Request& req, Response& res);
  void HandleControlRequests(const Request& req, Response& res);

  ServerOptions options_;
  CertificateFiles certificates_;
  FaultSwitch faults_;
  LogStore log_store_;
  RequestJournal journal_;
  std::string control_token_;
  std::unique_ptr<GatedServer> http_;
  std::thread thread_;
  int port_ = -1;
  bool started_ = false;
  std::atomic<bool> serving_ended_{false};
};

}  // namespace mw::server
