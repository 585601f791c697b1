#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "server/MorwickServer.h"

namespace mw::server::testing {

// The query the game sends with its boot request.
inline constexpr const char* kBootQuery =
    "?installsend=1&os=android&version=1.0.2&bundle=com.example.morwick&lang=English";

// A fresh folder under the system temp folder, removed with the object.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mw-server-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Polls `condition` until it holds or a generous bound passes; for waiting on server threads, not
// for measuring time.
inline bool Eventually(const std::function<bool()>& condition) {
  for (int i = 0; i < 1000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return condition();
}

// Runs a MorwickServer in-process on a free port over TLS with a certificate made for the test.
class ServerTest : public ::testing::Test {
 protected:
  void StartServer(ServerOptions options = {}) {
    if (options.data_dir.empty()) options.data_dir = data_.path();
    server_ = std::make_unique<MorwickServer>(std::move(options));
    server_->Start();
  }

  void TearDown() override {
    if (server_) server_->Stop();
  }

  // A client that trusts exactly the server's certificate authority.
  std::unique_ptr<httplib::SSLClient> Client(std::chrono::milliseconds read_timeout = std::chrono::seconds(5),
                                             const std::string& host = "127.0.0.1") {
    auto client = std::make_unique<httplib::SSLClient>(host, server_->port());
    client->set_ca_cert_path(server_->certificates().ca_file.string());
    client->enable_server_certificate_verification(true);
    client->set_connection_timeout(std::chrono::seconds(2));
    client->set_read_timeout(read_timeout);
    return client;
  }

  // The control endpoint's credential, read from the server's data folder as ./run does.
  httplib::Headers ControlHeaders() {
    std::ifstream in(server_->ControlTokenFile());
    std::string token;
    std::getline(in, token);
    return {{ControlToken::kHeader, token}};
  }

  // Posts control fields with the token; expects them to be accepted.
  void Control(const httplib::Params& fields) {
    auto res = Client()->Post("/__control", ControlHeaders(), fields);
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    ASSERT_EQ(res->status, 200) << res->body;
  }

  httplib::Result GetBoot() { return Client()->Get(server_->BootPath() + kBootQuery); }

  TempDir data_;
  std::unique_ptr<MorwickServer> server_;
};

}  // namespace mw::server::testing
