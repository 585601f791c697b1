#include "server/GatedServer.h"

#include <sys/socket.h>

#include <algorithm>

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
  auto ready = [this](std::unique_ptr<ClientConnection> c) {
    // std::function must be copyable; the connection still has one owner at a time.
    auto held = std::make_shared<std::unique_ptr<ClientConnection>>(std::move(c));
    workers_->enqueue([this, held] { Serve(std::move(*held)); });
  };
  for (size_t i = 0; i < std::max<size_t>(limits_.gates, 1); ++i)
    gates_.push_back(std::make_unique<ConnectionGate>(limits_.gate, ready));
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
  for (auto& gate : gates_) gate->Stop();
  // Requests already with a worker are answered; their connections close afterwards.
  workers_->shutdown();
}

size_t GatedServer::GateHeldCount() const {
  size_t held = 0;
  for (const auto& gate : gates_) held += gate->HeldCount();
  return held;
}

void GatedServer::Admit(std::unique_ptr<ClientConnection> connection) {
  gates_[next_gate_++ % gates_.size()]->Admit(std::move(connection));
}

bool GatedServer::process_and_close_socket(socket_t sock) {
  Admit(std::make_unique<ClientConnection>(sock, ctx_));
  return true;
}

void GatedServer::Serve(std::unique_ptr<ClientConnection> connection) {
  ClientConnection& c = *connection;
  c.deadline = ClientConnection::Clock::now() + limits_.body_time;
  const bool last = stopping_ || svr_sock_ == INVALID_SOCKET || c.served + 1 >= keep_alive_max_count_;
  bool closed = false;
  const bool ok = process_request(c, last, closed, [&](httplib::Request& req) { req.ssl = c.ssl(); });
  ++c.served;
  if (ok && !closed && !last && !stopping_) Admit(std::move(connection));
}

}  // namespace mw::server
