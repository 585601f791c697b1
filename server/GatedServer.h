#pragma once

#include <httplib.h>
#include <openssl/ssl.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

#include "server/ClientConnection.h"
#include "server/ConnectionGate.h"

namespace mw::server {

// An httplib server whose worker threads only ever see whole header blocks: each accepted socket goes
// to one of a few ConnectionGates (in turn) for its TLS handshake and header block, and only then to a
// worker, which runs the library's request handling over the connection and hands the connection back to the
// gate while it stays open. Routes, handlers and options are the library's own.
class GatedServer : public httplib::Server {
 public:
  struct Limits {
    ConnectionGate::Limits gate;
    std::chrono::milliseconds body_time{std::chrono::seconds(30)};  // header end to the last body byte
    size_t workers = 32;
    size_t gates = 4;  // gate threads: the TLS handshakes are spread over them
  };

  // Serves TLS with `ctx` (taken over and freed with the server), or plain HTTP when it is null.
  GatedServer(SSL_CTX* ctx, Limits limits);
  // Stops serving (see StopServing) and frees the TLS context.
  ~GatedServer() override;

  // Lets the kernel queue many connections for accept (the library asks for 5, so a burst of clients
  // would see their connection attempts dropped and retried a second later); call after binding.
  void WidenBacklog();

  // Closes the connections held by the gate and finishes the requests the workers have; call after
  // stop() has ended the accept loop.
  void StopServing();

  // How many connections wait in the gates now (tests).
  size_t GateHeldCount() const;

 private:
  bool process_and_close_socket(socket_t sock) override;
  void Serve(std::unique_ptr<ClientConnection> connection);
  void Admit(std::unique_ptr<ClientConnection> connection);

  SSL_CTX* ctx_;
  Limits limits_;
  std::unique_ptr<httplib::ThreadPool> workers_;
  std::vector<std::unique_ptr<ConnectionGate>> gates_;
  std::atomic<size_t> next_gate_{0};
  std::atomic<bool> stopping_{false};
};

}  // namespace mw::server
