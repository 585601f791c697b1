#include "server/GatedServer.h"

#include <sys/socket.h>

namespace mw::server {
namespace {

// The library's accept loop hands each socket to a task queue; handing it to the gate takes no time,
// so it is done right there on the accepting thread.
class AcceptingThreadQueue : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> fn) override { fn(); }
  void shutdown() override {}
};

}  // namespace

GatedServer::GatedServer(SSL_CTX* ctx, Limits limits) : ctx_(ctx), limits_(limits) {
  new_task_queue = [] { return new AcceptingThreadQueue; };
  workers_ = std::make_unique<httplib::ThreadPool>(limits_.workers);
  gate_ = std::make_unique<ConnectionGate>(limits_.gate, [this](std::unique_ptr<ClientConnection> c) {
    // std::function must be copyable; the connection still has one owner at a time.
    auto held = std::make_shared<std::unique_ptr<ClientConnection>>(std::move(c));
    workers_->enqueue([this, held] { Serve(std::move(*held)); });
  });
}

GatedServer::~GatedServer() {
  StopServing();
  if (ctx_) SSL_CTX_free(ctx_);
}

void GatedServer::WidenBacklog() {
  // listen() again on a listening socket only changes its backlog.
  if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, SOMAXCONN);
}

void GatedServer::StopServing() {
  if (stopping_.exchange(true)) return;
  gate_->Stop();
  // Requests already with a worker are answered; their connections close afterwards.
  workers_->shutdown();
}

bool GatedServer::process_and_close_socket(socket_t sock) {
  gate_->Admit(std::make_unique<ClientConnection>(sock, ctx_));
  return true;
}

void GatedServer::Serve(std::unique_ptr<ClientConnection> connection) {
  ClientConnection& c = *connection;
  c.deadline = ClientConnection::Clock::now() + limits_.body_time;
  const bool last = stopping_ || svr_sock_ == INVALID_SOCKET || c.served + 1 >= keep_alive_max_count_;
  bool closed = false;
  const bool ok = process_request(c, last, closed, [&](httplib::Request& req) { req.ssl = c.ssl(); });
  ++c.served;
  if (ok && !closed && !last && !stopping_) gate_->Admit(std::move(connection));
}

}  // namespace mw::server
