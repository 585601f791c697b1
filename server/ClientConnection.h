#pragma once

#include <httplib.h>
#include <openssl/ssl.h>

#include <chrono>
#include <cstddef>
#include <string>

namespace mw::server {

// One accepted client socket (non-blocking), its TLS session when served over TLS, and the bytes read
// off it that no request has taken yet. The gate drives the handshake and reads each request's header
// block without ever waiting; a worker then reads the rest through the httplib::Stream side, which
// waits on the socket but never past a deadline. Owned by one thread at a time; closes on destruction.
class ClientConnection : public httplib::Stream {
 public:
  using Clock = std::chrono::steady_clock;

  // What a non-blocking step came to.
  enum class Step {
    kWantRead,   // call again once the socket is readable
    kWantWrite,  // call again once the socket is writable
    kDone,       // the handshake is over / a whole header block is buffered
    kTooLarge,   // no end of the header block within the cap
    kClosed,     // the peer hung up or the connection failed
  };

  // Takes `fd` (made non-blocking here); `ctx` null serves plain HTTP.
  ClientConnection(int fd, SSL_CTX* ctx);
  // Sends TLS close_notify when a session was set up, then closes the socket.
  ~ClientConnection() override;
  ClientConnection(const ClientConnection&) = delete;
  ClientConnection& operator=(const ClientConnection&) = delete;

  // Gate side. Advances the TLS handshake (kDone at once over plain HTTP).
  Step Handshake();
  // Reads what the socket has until the buffer holds a whole header block; kTooLarge when `cap` bytes
  // hold no end of it.
  Step ReadHeaderBlock(size_t cap);
  // Whether any byte of the next request has arrived (an idle kept-alive connection has none).
  bool HasPartialRequest() const { return !buffer_.empty(); }
  // Writes `text` without waiting (whatever fits), then stops sending: for a refusal before closing.
  void SendFinal(const std::string& text);
  // Reads and drops what the peer still sends after SendFinal; kClosed once it has hung up.
  Step Drain();

  // When the connection must have reached its next step (set by the gate or the worker).
  Clock::time_point deadline;
  // When it was accepted (the gate drops the oldest first when it is full).
  Clock::time_point accepted = Clock::now();
  // Requests served on it so far.
  size_t served = 0;

  // Worker side. Whether a byte can be read now, waiting for one never past `deadline`.
  bool is_readable() const override;
  // Whether the socket takes a write, waiting up to the write wait (5 s).
  bool is_writable() const override;
  // Buffered bytes first, then the socket's, waiting never past `deadline`; -1 when none came in time.
  ssize_t read(char* ptr, size_t size) override;
  // Writes all of `ptr`, each wait for room up to 5 s; -1 when the client stopped taking it.
  ssize_t write(const char* ptr, size_t size) override;
  using httplib::Stream::write;
  // The client's address and port.
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  // This end's address and port.
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  // The socket (owned by this object).
  socket_t socket() const override { return fd_; }

  // The TLS session (null over plain HTTP), for the request's `ssl` field.
  SSL* ssl() const { return ssl_; }

 private:
  // One non-blocking read into `out`: bytes read, 0 when nothing is there yet (`*step` says what to
  // wait for), -1 when the peer hung up or the connection failed.
  ssize_t ReadSome(char* out, size_t size, Step* step);
  // Waits until the socket has `events` or the deadline passes.
  bool WaitFor(short events) const;
  bool HeaderBlockComplete() const;

  int fd_;
  SSL* ssl_ = nullptr;
  bool handshake_done_ = false;
  bool finished_ = false;  // SendFinal has run: nothing more is sent
  std::string buffer_;     // read off the socket, not yet taken by the request reader
  size_t scanned_ = 0;     // how far the header scan has looked into buffer_
};

}  // namespace mw::server
