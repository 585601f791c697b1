/*
 * Serves canned answers to a web client over real sockets, so a test can see exactly what the
 * client sent. An acceptor thread takes connections and gives each its own thread, which parses
 * one request, records it, asks the test's handler for a response and writes that back before
 * closing. One mutex guards the stop flag, the recorded requests and the list of open sockets. For
 * HTTPS, a certificate object builds the TLS context that is handed to the server, and writes the
 * PEM file the client must trust.
 */
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the web request tests: one thread per connection, one request
// per connection, optional TLS with a certificate made at test time.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace mw::test {

struct TestRequest {
  std::string method;
  std::string path;                            // without the query
  std::string query;                           // after "?", empty if none
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

struct TestResponse {
  int status = 200;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  bool send_length = true;  // false: the body ends when the connection closes
  bool stall = false;       // never answer; the connection is held until the server stops

  static TestResponse Ok(std::string body) { return Reply(200, std::move(body)); }
  static TestResponse Reply(int status, std::string body) {
    TestResponse r;
    r.status = status;
    r.body = std::move(body);
    return r;
  }
  static TestResponse Redirect(const std::string& location) {
    TestResponse r = Reply(302, "");
    r.headers.emplace_back("Location", location);
    return r;
  }
  static TestResponse Stall() {
    TestResponse r;
    r.stall = true;
    return r;
  }
};

// A self-signed certificate for 127.0.0.1 and its key, made fresh for each test run.
class TestCertificate {
 public:
  TestCertificate() {
    key_ = EVP_EC_gen("P-256");
    cert_ = X509_new();
    if (!key_ || !cert_) throw std::runtime_error("cannot make a test key");
    // X.509 versions count from zero, so 2 means version 3, the one that allows extensions.
    X509_set_version(cert_, 2);
    // Certificates made in one process share an issuer name, so each takes a new serial number to
    // stay distinct.
    static std::atomic<long> serial{1};
    ASN1_INTEGER_set(X509_get_serialNumber(cert_), serial++);
    // Validity starts an hour in the past, so a small clock difference does not make the
    // certificate "not yet valid". It ends a day from now.
    X509_gmtime_adj(X509_getm_notBefore(cert_), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert_), 24 * 3600);
    X509_set_pubkey(cert_, key_);
    X509_NAME* name = X509_get_subject_name(cert_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Issuer and subject are the same name, which together with signing by its own key makes the
    // certificate self-signed.
    X509_set_issuer_name(cert_, name);
    // Marked as a CA so that a client can load this same certificate as its trusted root.
    AddExtension(NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(NID_key_usage, "critical,digitalSignature,keyCertSign");
    // Clients match the host of the URL against these entries; an address needs an IP entry, a
    // name a DNS one.
    AddExtension(NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    // Signing comes last because the signature covers the fields and extensions set above.
    if (X509_sign(cert_, key_, EVP_sha256()) == 0)
      throw std::runtime_error("cannot sign the test certificate");
  }
  ~TestCertificate() {
    X509_free(cert_);
    EVP_PKEY_free(key_);
  }
  TestCertificate(const TestCertificate&) = delete;
  TestCertificate& operator=(const TestCertificate&) = delete;

  // Writes the certificate as PEM (the CA file a client trusts).
  void WritePem(const std::string& path) const {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) throw std::runtime_error("cannot write " + path);
    PEM_write_X509(f, cert_);
    std::fclose(f);
  }
  // A server context presenting this certificate; the caller frees it.
  SSL_CTX* ServerContext() const {
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    // The context takes its own references to the certificate and key, so it may outlive this
    // object.
    SSL_CTX_use_certificate(ctx, cert_);
    SSL_CTX_use_PrivateKey(ctx, key_);
    return ctx;
  }

 private:
  void AddExtension(int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert_, cert_, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) throw std::runtime_error("bad certificate extension");
    // The certificate stores a copy, so the extension made here is still ours to free.
    X509_add_ext(cert_, ext, -1);
    X509_EXTENSION_free(ext);
  }

  EVP_PKEY* key_ = nullptr;
  X509* cert_ = nullptr;
};

// The handler runs on the connection threads, possibly several at once, so state it shares with
// the test needs its own locking.
class TestHttpServer {
 public:
  using Handler = std::function<TestResponse(const TestRequest&)>;

  // Listens on an ephemeral port of 127.0.0.1; with `tls` (taken over) it speaks HTTPS.
  explicit TestHttpServer(Handler handler, SSL_CTX* tls = nullptr) : handler_(std::move(handler)), tls_(tls) {
    // The address is zeroed, so its port is 0 and the kernel picks a free one; getsockname then
    // writes the real port back into addr.
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      throw std::runtime_error("cannot listen on 127.0.0.1");
    port_ = ntohs(addr.sin_port);
    // The thread starts last, once the listener and port are set, because it uses the listener at
    // once.
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }

  ~TestHttpServer() {
    {
      // The flag changes under the mutex so that a stalled connection cannot check it, miss the
      // notification and then sleep forever.
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    // The acceptor goes first: once it has ended, no new connection can appear, and connections_
    // can be walked without a lock.
    acceptor_.join();
    {
      // Clients may keep idle connections open; waking the readers lets their threads end.
      std::lock_guard<std::mutex> lock(mutex_);
      // Only shut down here, not closed: each connection thread closes its own socket. The lock
      // must be released before the joins below, since those threads need it in CloseConnection.
      for (int fd : open_fds_) ::shutdown(fd, SHUT_RDWR);
    }
    for (auto& t : connections_) t.join();
    ::close(listener_);
    // Freed only after the joins, because the connection threads create their sessions from it.
    if (tls_) SSL_CTX_free(tls_);
  }

  // "http://127.0.0.1:PORT" + path (https with TLS).
  std::string Url(const std::string& path) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Requests fully received so far.
  int RequestCount() const { return requests_.load(); }
  // Returns a copy taken under the lock, so the caller can read it while further requests arrive.
  std::vector<TestRequest> Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
  }

 private:
  void AcceptLoop() {
    for (;;) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
      }
      pollfd p{listener_, POLLIN, 0};
      // The 20 ms limit brings the loop back to the stop flag even when no client connects; a
      // plain blocking accept would hang the destructor's join.
      if (::poll(&p, 1, 20) <= 0) continue;
      int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        // Registered before its thread starts, so the destructor can wake it and CloseConnection
        // will find it.
        open_fds_.push_back(fd);
      }
      connections_.emplace_back([this, fd] { Serve(fd); });
    }
  }

  void Serve(int fd) {
    SSL* ssl = nullptr;
    if (tls_) {
      ssl = SSL_new(tls_);
      SSL_set_fd(ssl, fd);
      if (SSL_accept(ssl) != 1) {  // e.g. the client refused our certificate
        SSL_free(ssl);
        CloseConnection(fd);
        return;
      }
    }
    auto receive = [&](char* buf, int n) { return ssl ? SSL_read(ssl, buf, n) : int(::recv(fd, buf, n, 0)); };
    auto send = [&](const std::string& data) {
      size_t sent = 0;
      // A write may take only part of the data, hence the loop. On plain sockets MSG_NOSIGNAL
      // turns a vanished client into an error return instead of a SIGPIPE that would end the test
      // process.
      while (sent < data.size()) {
        int n = ssl ? SSL_write(ssl, data.data() + sent, int(data.size() - sent))
                    : int(::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL));
        if (n <= 0) return;
        sent += size_t(n);
      }
    };

    TestRequest request;
    // A connection that closes before a whole request has arrived is neither recorded nor
    // answered.
    if (ReadRequest(receive, &request)) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        received_.push_back(request);
      }
      // Counted after it is stored, so a test that sees a count of n finds at least n entries in
      // Requests().
      ++requests_;
      TestResponse response = handler_(request);
      if (response.stall) {
        std::unique_lock<std::mutex> lock(mutex_);
        // Waiting releases the mutex, so other connections go on being served while this one is
        // held.
        released_.wait(lock, [this] { return stopping_; });
      } else {
        std::string head = "HTTP/1.1 " + std::to_string(response.status) + " Status\r\nConnection: close\r\n";
        for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
        if (response.send_length) head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
        send(head + "\r\n" + response.body);
      }
    }
    if (ssl) {
      // Tells the client that the TLS stream ended on purpose, which matters when only the close
      // marks the end of the body.
      SSL_shutdown(ssl);
      SSL_free(ssl);
    }
    CloseConnection(fd);
  }

  void CloseConnection(int fd) {
    // Closing and erasing happen under one lock. The kernel may reuse the number as soon as it is
    // closed, and the destructor must not shut down a socket that merely inherited it.
    std::lock_guard<std::mutex> lock(mutex_);
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
    open_fds_.erase(std::find(open_fds_.begin(), open_fds_.end(), fd));
  }

  template <class Receive>
  static bool ReadRequest(Receive& receive, TestRequest* request) {
    std::string data;
    char buf[4096];
    size_t head_end;
    // The head may arrive in several pieces, so reading goes on until the blank line; whatever
    // came after it is the start of the body.
    while ((head_end = data.find("\r\n\r\n")) == std::string::npos) {
      int n = receive(buf, sizeof buf);
      if (n <= 0) return false;
      data.append(buf, size_t(n));
    }
    std::string head = data.substr(0, head_end);
    request->body = data.substr(head_end + 4);
    size_t line_end = head.find("\r\n");
    std::string line = head.substr(0, line_end);
    // First and last space: in "GET /a?b=1 HTTP/1.1" they are at 3 and 10, so the target is
    // "/a?b=1", split into path "/a" and query "b=1".
    size_t sp1 = line.find(' '), sp2 = line.rfind(' ');
    request->method = line.substr(0, sp1);
    std::string target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    size_t q = target.find('?');
    request->path = target.substr(0, q);
    if (q != std::string::npos) request->query = target.substr(q + 1);
    // pos stays on the line break before the next header, hence the +2. A request line without
    // headers leaves it at npos and skips the loop.
    for (size_t pos = line_end; pos != std::string::npos && pos < head.size();) {
      size_t next = head.find("\r\n", pos + 2);
      std::string header =
          head.substr(pos + 2, next == std::string::npos ? std::string::npos : next - pos - 2);
      size_t colon = header.find(':');
      if (colon != std::string::npos) {
        std::string name = header.substr(0, colon);
        // Header names ignore case; lowering them lets the length lookup below work however the
        // client wrote it. A repeated header keeps its last value.
        for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
        size_t v = header.find_first_not_of(' ', colon + 1);
        request->headers[name] = v == std::string::npos ? "" : header.substr(v);
      }
      pos = next;
    }
    size_t length =
        request->headers.count("content-length") ? std::stoul(request->headers["content-length"]) : 0;
    while (request->body.size() < length) {
      int n = receive(buf, sizeof buf);
      if (n <= 0) return false;
      request->body.append(buf, size_t(n));
    }
    return true;
  }

  Handler handler_;
  SSL_CTX* tls_;
  int listener_ = -1;
  int port_ = 0;
  std::thread acceptor_;
  std::vector<std::thread> connections_;  // only the acceptor adds, only the destructor joins
  // Guards stopping_, received_ and open_fds_; mutable so that the const Requests() can lock it.
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  std::atomic<int> requests_{0};
  std::vector<TestRequest> received_;
  std::vector<int> open_fds_;
};

}  // namespace mw::test
