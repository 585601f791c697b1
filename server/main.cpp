// morwick-server: the game's app server and game server on one loopback port, for local runs and
// tests. Prints "listening https://127.0.0.1:PORT" once it accepts connections and runs until
// SIGINT or SIGTERM.
#include <pthread.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "server/MorwickServer.h"

namespace {

// Returned when the configuration file or the start fault is rejected, before a server object
// exists; a failed Start returns 1 instead, so a calling script can tell the two apart.
constexpr int kExitConfigError = 2;

// The start fault as typed. The numbers stay text because Fault::Parse takes all three values as
// strings. An empty kind means no start fault, and the other flags then have no effect.
struct FaultFlags {
  std::string kind;
  std::string path = mw::server::FaultSwitch::kEveryPath;
  std::string ms = "0";
  std::string code = "500";
};

void AddOptions(CLI::App& app, mw::server::ServerOptions& options, std::string& config_file,
                FaultFlags& fault) {
  // The default here overwrites the 0 in ServerOptions: a run without --port binds 8443, while a
  // test that fills the struct itself gets a free port.
  app.add_option("--port", options.port, "port on 127.0.0.1; 0 picks a free one")
      ->default_val(8443)
      ->check(CLI::Range(0, 65535));
  app.add_option("--data", options.data_dir, "folder for the uploaded logs (and the made certificate)")
      ->required();
  app.add_option("--config", config_file, "YAML file with the boot reply, settings, ad page and share texts")
      ->check(CLI::ExistingFile);
  auto* cert =
      app.add_option("--cert", options.cert_file, "certificate chain (PEM) to serve instead of a made one")
          ->check(CLI::ExistingFile);
  auto* key =
      app.add_option("--key", options.key_file, "private key (PEM) of --cert")->check(CLI::ExistingFile);
  // Each option requires the other, so giving a certificate without its key, or the reverse, fails
  // at parsing.
  cert->needs(key);
  key->needs(cert);
  app.add_option("--cert-dir", options.cert_dir, "where a made certificate goes (default DATA/tls)");
  app.add_flag("--plain-http", options.plain_http, "serve plain HTTP (debugging only)");
  app.add_option("--max-body", options.max_body_bytes, "largest accepted request body in bytes")
      ->default_val(64 * 1024);
  app.add_flag("--log-requests", options.log_requests, "print one line per request on stderr");
  app.add_option("--fault", fault.kind, "fault at start: none, delay, status, malformed, empty, stall");
  app.add_option("--fault-path", fault.path, "endpoint path the start fault applies to (default: all)");
  app.add_option("--fault-ms", fault.ms, "delay of a start delay fault, in milliseconds");
  app.add_option("--fault-code", fault.code, "status of a start status fault");
}

// The same set is used for blocking and for sigwait, so the two cannot drift apart. sigemptyset
// must come first, since a fresh sigset_t is uninitialised.
sigset_t StopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  return signals;
}

}  // namespace

int main(int argc, char** argv) {
  mw::server::ServerOptions options;
  std::string config_file;
  FaultFlags fault;
  CLI::App app{"morwick-server: local app server and game server for the game"};
  AddOptions(app, options, config_file, fault);
  // On bad arguments or --help this macro returns from main with CLI11's exit code.
  CLI11_PARSE(app, argc, argv);

  try {
    if (!config_file.empty()) options.config = mw::server::ServerConfig::LoadFile(config_file);
    if (!fault.kind.empty()) {
      options.initial_faults.emplace_back(fault.path,
                                          mw::server::Fault::Parse(fault.kind, fault.ms, fault.code));
    }
  } catch (const std::exception& e) {
    std::cerr << "morwick-server: " << e.what() << std::endl;
    return kExitConfigError;
  }

  // Block the stop signals before any thread starts, so only sigwait below receives them.
  const sigset_t signals = StopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  // Constructed after the mask is set, because threads inherit the mask of the thread that creates
  // them.
  mw::server::MorwickServer server(options);
  try {
    server.Start();
  } catch (const std::exception& e) {
    std::cerr << "morwick-server: " << e.what() << std::endl;
    return 1;
  }
  // Applies only to a certificate the server made itself.
  if (!options.plain_http && options.cert_file.empty()) {
    std::cerr << "morwick-server: clients trust " << server.certificates().ca_file.string() << std::endl;
  }
  std::cerr << "morwick-server: the control endpoint wants the " << mw::server::ControlToken::kHeader
            << " header with the token in " << server.ControlTokenFile().string() << std::endl;
  std::cerr << "morwick-server: app server host " << server.AppHost() << ", game server root "
            << server.GameRoot() << std::endl;
  // The only line main itself writes to stdout, and std::endl flushes it, so a script reading a
  // pipe can wait for it and learn the port picked for --port 0.
  std::cout << "listening " << server.BaseUrl() << std::endl;

  int received = 0;
  // Either signal ends the wait, and which one came is not looked at. Both stay blocked in this
  // thread afterwards, so a second Ctrl-C does not interrupt Stop.
  sigwait(&signals, &received);
  server.Stop();
  return 0;
}
