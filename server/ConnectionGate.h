#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "server/ClientConnection.h"

namespace mw::server {

// Holds every connection that is not yet worth a worker thread: the TLS handshake and the reading of a
// request's header block happen here, on one thread that never waits on a single client, so clients
// that trickle their bytes cost a socket and a buffer, never a worker. A connection that has not
// finished its handshake and header block within its time is answered 408 (or just closed when it sent
// nothing); a header block past the cap is answered 431. A complete one goes to the ready callback,
// which owns it from then on and may hand it back for the next request on it.
class ConnectionGate {
 public:
  // Takes a connection whose header block is buffered; runs on the gate's thread.
  using Ready = std::function<void(std::unique_ptr<ClientConnection>)>;

  struct Limits {
    std::chrono::milliseconds header_time{std::chrono::seconds(5)};  // accept or hand-back to header end
    size_t header_bytes = 64 * 1024;  // largest header block, request line included
    size_t connections = 4096;        // held here at once; past it the oldest is dropped
  };

  // Starts the gate's thread; `ready` runs on that thread and must not block.
  ConnectionGate(Limits limits, Ready ready);
  // Stops the thread and closes every connection still held.
  ~ConnectionGate();
  ConnectionGate(const ConnectionGate&) = delete;
  ConnectionGate& operator=(const ConnectionGate&) = delete;

  // Takes a connection (a new one, or one whose request has been answered and that stays open) and
  // gives it the header time from now; any thread. After Stop the connection is closed at once.
  void Admit(std::unique_ptr<ClientConnection> connection);

  // Closes every held connection and joins the thread; later admissions are closed at once.
  void Stop();

  // How many connections the gate holds now (tests).
  size_t HeldCount() const;

 private:
  enum class Phase { kHandshake, kHeaders, kDraining };
  struct Held {
    std::unique_ptr<ClientConnection> connection;
    Phase phase = Phase::kHandshake;
    short events = 0;  // what the connection waits for
  };

  void Run();
  void TakeAdmitted();
  // Moves one connection on as far as it can go without waiting; false once it is gone (handed on or
  // closed).
  bool Advance(Held& held);
  void Refuse(Held& held, const char* status_line);
  void Expire(std::chrono::steady_clock::time_point now);
  void Wake();

  Limits limits_;
  Ready ready_;
  std::vector<Held> held_;  // gate thread only
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<ClientConnection>> admitted_;  // waiting for the gate thread
  size_t held_count_ = 0;
  bool stopping_ = false;
  int wake_fd_ = -1;
  std::thread thread_;
};

}  // namespace mw::server
