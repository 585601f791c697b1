/*
 * Carries one client's bytes over a plain socket or an OpenSSL session behind the same calls.
 * Handshake comes first, then ReadHeaderBlock gathers bytes in buffer_, and read hands those out
 * before it touches the socket again. ReadSome does the non-blocking read for both sides:
 * ReadHeaderBlock returns its wanted step to the caller, while read waits for it through WaitFor.
 * A refused connection goes through SendFinal and then Drain.
 */
#include "server/ClientConnection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace mw::server {
namespace {

constexpr size_t kReadChunk = 16 * 1024;
// A worker waits this long at most for a client to take more of a reply (as the library's own default).
constexpr auto kWriteWait = std::chrono::seconds(5);

// Leaves ip and port alone when the socket call fails; for a family other than IPv4 or IPv6, ip
// becomes empty and port keeps its value.
void AddressOf(int fd, bool peer, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  const int rc = peer ? ::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length)
                      : ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  if (rc != 0) return;
  char text[INET6_ADDRSTRLEN] = "";
  if (address.ss_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
    ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    port = ntohs(v4->sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
    ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    port = ntohs(v6->sin6_port);
  }
  ip = text;
}

}  // namespace

// If SSL_new fails, ssl_ stays null with handshake_done_ false, so Handshake reports kClosed
// instead of falling back to plain HTTP.
ClientConnection::ClientConnection(int fd, SSL_CTX* ctx) : fd_(fd) {
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  if (ctx) {
    ssl_ = SSL_new(ctx);
    if (ssl_) {
      SSL_set_fd(ssl_, fd_);
      SSL_set_accept_state(ssl_);
    }
  } else {
    handshake_done_ = true;
  }
}

ClientConnection::~ClientConnection() {
  if (ssl_) {
    // SendFinal has already sent close_notify when finished_ is set, and before the handshake is
    // over there is no session to end.
    if (handshake_done_ && !finished_) SSL_shutdown(ssl_);
    SSL_free(ssl_);
  }
  ::close(fd_);
}

ClientConnection::Step ClientConnection::Handshake() {
  if (handshake_done_) return Step::kDone;
  if (!ssl_) return Step::kClosed;
  const int rc = SSL_do_handshake(ssl_);
  if (rc == 1) {
    handshake_done_ = true;
    return Step::kDone;
  }
  switch (SSL_get_error(ssl_, rc)) {
    case SSL_ERROR_WANT_READ:
      return Step::kWantRead;
    case SSL_ERROR_WANT_WRITE:
      return Step::kWantWrite;
    default:
      return Step::kClosed;
  }
}

ssize_t ClientConnection::ReadSome(char* out, size_t size, Step* step) {
  *step = Step::kWantRead;
  if (ssl_) {
    // SSL_read takes an int length, hence the cap. It can also need the socket writable, which is
    // why the wanted step is passed back.
    const int rc = SSL_read(ssl_, out, static_cast<int>(std::min<size_t>(size, 1 << 30)));
    if (rc > 0) return rc;
    switch (SSL_get_error(ssl_, rc)) {
      case SSL_ERROR_WANT_READ:
        return 0;
      case SSL_ERROR_WANT_WRITE:
        *step = Step::kWantWrite;
        return 0;
      default:
        return -1;
    }
  }
  for (;;) {
    const ssize_t n = ::recv(fd_, out, size, 0);
    if (n > 0) return n;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
    return -1;
  }
}

// httplib ends the header block at the first line that is a bare CRLF; a request that begins with one
// is complete too (the library answers it 400).
bool ClientConnection::HeaderBlockComplete() const {
  if (buffer_.rfind("\r\n", 0) == 0) return true;
  // Steps back two bytes because the three-byte end mark may be split between reads: with 10 bytes
  // scanned and "\n\r" at 8 and 9, the search resumes at 8 and matches once the last "\n" arrives.
  return buffer_.find("\n\r\n", scanned_ >= 2 ? scanned_ - 2 : 0) != std::string::npos;
}

ClientConnection::Step ClientConnection::ReadHeaderBlock(size_t cap) {
  for (;;) {
    if (HeaderBlockComplete()) return Step::kDone;
    scanned_ = buffer_.size();
    if (buffer_.size() >= cap) return Step::kTooLarge;
    const size_t old = buffer_.size();
    // Room for at most one byte past the cap: with cap 8192 and 8000 buffered, 193 are asked for.
    // The test above ensures old < cap, so the subtraction cannot wrap.
    buffer_.resize(old + std::min(kReadChunk, cap - old + 1));
    Step step;
    const ssize_t n = ReadSome(buffer_.data() + old, buffer_.size() - old, &step);
    // Cuts off the unread tail, also after a failure, so buffer_ holds only received bytes.
    buffer_.resize(old + static_cast<size_t>(std::max<ssize_t>(n, 0)));
    if (n < 0) return Step::kClosed;
    if (n == 0) return step;
  }
}

void ClientConnection::SendFinal(const std::string& text) {
  if (finished_) return;
  if (ssl_) {
    if (handshake_done_) {
      SSL_write(ssl_, text.data(), static_cast<int>(text.size()));
      SSL_shutdown(ssl_);
    }
  } else {
    ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL);
  }
  // Makes later writes fail and keeps the destructor from a second close_notify. Only the sending
  // half is shut down, so Drain can still read.
  finished_ = true;
  ::shutdown(fd_, SHUT_WR);
}

ClientConnection::Step ClientConnection::Drain() {
  char scratch[kReadChunk];
  for (;;) {
    // Reads the raw socket even under TLS, since the bytes are dropped undecrypted.
    const ssize_t n = ::recv(fd_, scratch, sizeof scratch, 0);
    if (n > 0) continue;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Step::kWantRead;
    return Step::kClosed;
  }
}

bool ClientConnection::WaitFor(short events) const {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd entry{fd_, events, 0};
    // Waits in slices of at most a second; a slice that times out or is interrupted goes round
    // again and measures the deadline anew.
    const int rc = ::poll(&entry, 1, static_cast<int>(std::min<long long>(left, 1000)));
    if (rc > 0) return true;
    if (rc < 0 && errno != EINTR) return false;
  }
}

bool ClientConnection::is_readable() const {
  // Bytes OpenSSL has already decrypted no longer show up in poll, so they are asked for first.
  if (!buffer_.empty() || (ssl_ && SSL_pending(ssl_) > 0)) return true;
  return WaitFor(POLLIN);
}

bool ClientConnection::is_writable() const {
  pollfd entry{fd_, POLLOUT, 0};
  // poll reports errors and hang-ups without being asked, so a positive result alone does not mean
  // there is room.
  return ::poll(&entry, 1, static_cast<int>(std::chrono::milliseconds(kWriteWait).count())) > 0 &&
         (entry.revents & (POLLERR | POLLHUP)) == 0;
}

ssize_t ClientConnection::read(char* ptr, size_t size) {
  if (!buffer_.empty()) {
    const size_t n = std::min(size, buffer_.size());
    std::memcpy(ptr, buffer_.data(), n);
    buffer_.erase(0, n);
    // Erasing from the front shifts every offset, so the header scan of what remains must start
    // over.
    scanned_ = 0;
    return static_cast<ssize_t>(n);
  }
  for (;;) {
    Step step;
    const ssize_t n = ReadSome(ptr, size, &step);
    if (n != 0) return n;
    // Zero from ReadSome means not yet, so this waits for the direction it asked for and tries
    // again.
    if (!WaitFor(step == Step::kWantWrite ? POLLOUT : POLLIN)) return -1;
  }
}

ssize_t ClientConnection::write(const char* ptr, size_t size) {
  if (finished_) return -1;
  size_t written = 0;
  while (written < size) {
    ssize_t n = 0;
    short wait = POLLOUT;
    if (ssl_) {
      // After a want-read or want-write, written is unchanged, so the retry passes the same
      // pointer and length, as OpenSSL requires by default.
      const int rc =
          SSL_write(ssl_, ptr + written, static_cast<int>(std::min<size_t>(size - written, 1 << 30)));
      if (rc > 0) {
        n = rc;
      } else {
        const int error = SSL_get_error(ssl_, rc);
        if (error == SSL_ERROR_WANT_READ)
          wait = POLLIN;
        else if (error != SSL_ERROR_WANT_WRITE)
          return -1;
      }
    } else {
      n = ::send(fd_, ptr + written, size - written, MSG_NOSIGNAL);
      if (n < 0) {
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
        n = 0;
      }
    }
    if (n > 0) {
      written += static_cast<size_t>(n);
      continue;
    }
    pollfd entry{fd_, wait, 0};
    // Each wait gets the full time again, so a slow client that keeps taking bytes may hold the
    // call longer than one wait.
    if (::poll(&entry, 1, static_cast<int>(std::chrono::milliseconds(kWriteWait).count())) <= 0) return -1;
  }
  return static_cast<ssize_t>(written);
}

void ClientConnection::get_remote_ip_and_port(std::string& ip, int& port) const {
  AddressOf(fd_, true, ip, port);
}

void ClientConnection::get_local_ip_and_port(std::string& ip, int& port) const {
  AddressOf(fd_, false, ip, port);
}

}  // namespace mw::server
