#include "server/ConnectionGate.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace mw::server {
namespace {

using Clock = std::chrono::steady_clock;

// How long a refused client may go on sending before the socket is closed under it; reading it out
// first lets the client see the refusal instead of a reset.
constexpr auto kDrainTime = std::chrono::seconds(1);

std::string Refusal(const char* status_line) {
  const std::string body = std::string(status_line).substr(4) + "\n";
  return std::string("HTTP/1.1 ") + status_line + "\r\nContent-Type: text/plain; charset=utf-8\r\n" +
         "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

ConnectionGate::ConnectionGate(Limits limits, Ready ready) : limits_(limits), ready_(std::move(ready)) {
  wake_fd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wake_fd_ < 0) throw std::runtime_error("cannot make the connection gate's wake-up event");
  thread_ = std::thread([this] { Run(); });
}

ConnectionGate::~ConnectionGate() {
  Stop();
  if (wake_fd_ >= 0) ::close(wake_fd_);
}

void ConnectionGate::Admit(std::unique_ptr<ClientConnection> connection) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;  // closed as it goes out of scope
    connection->deadline = Clock::now() + limits_.header_time;
    admitted_.push_back(std::move(connection));
  }
  Wake();
}

void ConnectionGate::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && !thread_.joinable()) return;
    stopping_ = true;
  }
  Wake();
  if (thread_.joinable()) thread_.join();
  held_.clear();
  std::lock_guard lock(mutex_);
  admitted_.clear();
  held_count_ = 0;
}

size_t ConnectionGate::HeldCount() const {
  std::lock_guard lock(mutex_);
  return held_count_ + admitted_.size();
}

void ConnectionGate::Wake() {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = ::write(wake_fd_, &one, sizeof one);
}

void ConnectionGate::TakeAdmitted() {
  std::vector<std::unique_ptr<ClientConnection>> taken;
  {
    std::lock_guard lock(mutex_);
    taken.swap(admitted_);
  }
  for (auto& connection : taken) {
    held_.push_back(Held{std::move(connection)});
    // A kept-alive connection may already hold its next request.
    if (!Advance(held_.back())) held_.back().connection.reset();
  }
}

bool ConnectionGate::Advance(Held& held) {
  ClientConnection& c = *held.connection;
  auto wait = [&](ClientConnection::Step step) {
    held.events = step == ClientConnection::Step::kWantWrite ? POLLOUT : POLLIN;
    return true;
  };
  if (held.phase == Phase::kHandshake) {
    const auto step = c.Handshake();
    if (step == ClientConnection::Step::kClosed) return false;
    if (step != ClientConnection::Step::kDone) return wait(step);
    held.phase = Phase::kHeaders;
  }
  if (held.phase == Phase::kHeaders) {
    switch (const auto step = c.ReadHeaderBlock(limits_.header_bytes)) {
      case ClientConnection::Step::kDone:
        ready_(std::move(held.connection));
        return false;
      case ClientConnection::Step::kTooLarge:
        Refuse(held, "431 Request Header Fields Too Large");
        return true;
      case ClientConnection::Step::kClosed:
        return false;
      default:
        return wait(step);
    }
  }
  held.events = POLLIN;
  return c.Drain() != ClientConnection::Step::kClosed;
}

void ConnectionGate::Refuse(Held& held, const char* status_line) {
  held.connection->SendFinal(Refusal(status_line));
  held.phase = Phase::kDraining;
  held.events = POLLIN;
  held.connection->deadline = Clock::now() + kDrainTime;
}

void ConnectionGate::Expire(Clock::time_point now) {
  for (Held& held : held_) {
    if (!held.connection || held.connection->deadline > now) continue;
    // A client that sent part of a request is told why it is cut off; an idle one is just closed.
    if (held.phase == Phase::kHeaders && held.connection->HasPartialRequest())
      Refuse(held, "408 Request Timeout");
    else
      held.connection.reset();
  }
}

void ConnectionGate::Run() {
  std::vector<pollfd> fds;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    TakeAdmitted();
    {
      std::lock_guard lock(mutex_);
      held_count_ = held_.size();
    }

    fds.assign(1, pollfd{wake_fd_, POLLIN, 0});
    auto next = Clock::now() + std::chrono::seconds(1);
    for (const Held& held : held_) {
      if (!held.connection) continue;
      fds.push_back(pollfd{held.connection->socket(), held.events, 0});
      next = std::min(next, held.connection->deadline);
    }
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
    ::poll(fds.data(), fds.size(), static_cast<int>(std::max<long long>(wait, 0) + 1));
    if (fds[0].revents) {
      uint64_t count = 0;
      [[maybe_unused]] const ssize_t n = ::read(wake_fd_, &count, sizeof count);
    }
    size_t next_fd = 1;
    for (Held& held : held_) {
      if (!held.connection) continue;
      const short revents = fds[next_fd++].revents;
      if (revents && !Advance(held)) held.connection.reset();
    }
    Expire(Clock::now());
    std::erase_if(held_, [](const Held& held) { return !held.connection; });
    // Full: the connection that has been here longest goes first, so a flood of slow clients cannot
    // keep new ones out.
    while (held_.size() > limits_.connections) {
      auto oldest = std::min_element(held_.begin(), held_.end(), [](const Held& a, const Held& b) {
        return a.connection->accepted < b.connection->accepted;
      });
      held_.erase(oldest);
    }
  }
}

}  // namespace mw::server
