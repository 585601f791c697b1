// Hostile clients on loopback: oversized header blocks, and clients that trickle their handshake or
// headers, must neither hold the workers nor grow the server without bound.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/server/ServerFixture.h"

namespace mw::server::testing {
namespace {

using Clock = std::chrono::steady_clock;

// A plain TCP connection to the server's port; closed with the object.
class RawSocket {
 public:
  explicit RawSocket(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawSocket() { ::close(fd_); }
  RawSocket(const RawSocket&) = delete;
  RawSocket& operator=(const RawSocket&) = delete;

  bool connected() const { return connected_; }
  bool Send(const std::string& bytes) { return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0; }

  // Everything the server sends until it closes or `limit` passes.
  std::string ReadUntilClosed(std::chrono::milliseconds limit) {
    std::string got;
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
      pollfd entry{fd_, POLLIN, 0};
      if (::poll(&entry, 1, 50) <= 0) continue;
      char buffer[4096];
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      got.append(buffer, static_cast<size_t>(n));
    }
    return got;
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
};

TEST_F(ServerTest, HeaderBlocksPastTheCapGet431) {
  StartServer();
  struct Case {
    const char* what;
    int lines;  // header lines of 1 KiB each, every one under the per-line limit
    int status;
  };
  for (const Case& c : {Case{"60 KiB of headers", 60, 200}, Case{"70 KiB of headers", 70, 431},
                        Case{"1 MiB of headers", 1024, 431}}) {
    SCOPED_TRACE(c.what);
    httplib::Headers headers;
    for (int i = 0; i < c.lines; ++i)
      headers.emplace("X-Filler-" + std::to_string(i), std::string(1000, 'f'));
    auto res = Client()->Get(server_->BootPath() + kBootQuery, headers);
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, c.status);
  }
  auto res = GetBoot();  // and the server goes on as before
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
}

// Clients that open a TLS connection and send a byte of their hello, or a request that never ends,
// outnumber the workers; a fresh client is served at once all the same, and the slow ones are cut
// off once their time is up.
TEST_F(ServerTest, SlowClientsCannotLockOthersOut) {
  ServerOptions options;
  options.header_time_limit = std::chrono::milliseconds(1500);
  StartServer(options);
  std::vector<std::unique_ptr<RawSocket>> slow;
  for (int i = 0; i < 48; ++i) {
    slow.push_back(std::make_unique<RawSocket>(server_->port()));
    ASSERT_TRUE(slow.back()->connected());
    slow.back()->Send(std::string(1, '\x16'));  // the first byte of a TLS handshake record
  }
  ASSERT_TRUE(Eventually([&] { return server_->GateHeldCount() >= slow.size(); }));

  auto client = Client(std::chrono::milliseconds(1000));
  client->set_connection_timeout(std::chrono::milliseconds(1000));
  for (int i = 0; i < 5; ++i) {
    auto res = client->Get(server_->BootPath() + kBootQuery);
    ASSERT_TRUE(res) << "fresh request " << i << ": " << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
  }
  // Past their time the slow connections are closed by the server.
  EXPECT_EQ(slow.front()->ReadUntilClosed(std::chrono::seconds(5)), "");
  EXPECT_TRUE(Eventually([&] { return server_->GateHeldCount() == 0; }));
}

TEST_F(ServerTest, AHeaderBlockThatNeverEndsIsAnswered408) {
  ServerOptions options;
  options.plain_http = true;
  options.header_time_limit = std::chrono::milliseconds(300);
  StartServer(options);
  RawSocket trickle(server_->port());
  ASSERT_TRUE(trickle.connected());
  const auto start = Clock::now();
  trickle.Send("GET " + server_->BootPath() + kBootQuery + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
  const std::string reply = trickle.ReadUntilClosed(std::chrono::seconds(5));
  EXPECT_EQ(reply.rfind("HTTP/1.1 408 ", 0), 0u) << reply;
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
}

}  // namespace
}  // namespace mw::server::testing
