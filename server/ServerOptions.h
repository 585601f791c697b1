#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "server/Fault.h"
#include "server/ServerConfig.h"

namespace mw::server {

// How a MorwickServer is set up; filled from the command line or by a test.
struct ServerOptions {
  int port = 0;                     // 0 picks a free port
  std::filesystem::path data_dir;   // the log file and (by default) the made certificate
  bool plain_http = false;          // debugging only: no TLS
  std::filesystem::path cert_file;  // a given certificate chain; empty = make one
  std::filesystem::path key_file;   // its private key
  std::filesystem::path cert_dir;   // where a made certificate goes; empty = data_dir/tls
  ServerConfig config = ServerConfig::Defaults();
  size_t max_body_bytes = 64 * 1024;                               // larger request bodies get 413
  std::vector<std::pair<std::string, Fault>> initial_faults;       // (path or "*", fault)
  std::chrono::milliseconds stall_limit{std::chrono::minutes(2)};  // a stall never holds a thread longer
  bool log_requests = false;                                       // one line per request on stderr
  std::chrono::milliseconds header_time_limit{std::chrono::seconds(5)};  // TLS handshake + header block
  size_t max_header_bytes = 64 * 1024;                                   // larger header blocks get 431
  size_t max_log_bytes = 8 * 1024 * 1024;  // uploaded logs kept, oldest out first
};

}  // namespace mw::server
