#include "server/LogStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

namespace mw::server {
namespace {

// Records are written by us, so a deeper document than this is damage, not data.
constexpr int kMaxRecordDepth = 16;

std::runtime_error WriteError(const std::filesystem::path& file, const char* step) {
  return std::runtime_error("cannot " + std::string(step) + " log file " + file.string() + ": " +
                            std::strerror(errno));
}

}  // namespace

LogStore::LogStore(std::filesystem::path file) : file_(std::move(file)) {}

void LogStore::Append(const nlohmann::json& record) {
  // Invalid UTF-8 from a client is replaced rather than thrown on: the record is still kept.
  const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::lock_guard lock(mutex_);
  // O_APPEND with a single write keeps concurrent writers from splitting each other's lines.
  const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) throw WriteError(file_, "open");
  size_t written = 0;
  while (written < line.size()) {
    const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const auto error = WriteError(file_, "write");
      ::close(fd);
      throw error;
    }
    written += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    const auto error = WriteError(file_, "sync");
    ::close(fd);
    throw error;
  }
  if (::close(fd) != 0) throw WriteError(file_, "close");
}

std::vector<nlohmann::json> LogStore::ReadAll() const {
  std::lock_guard lock(mutex_);
  std::vector<nlohmann::json> records;
  std::ifstream in(file_);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    auto record = nlohmann::json::parse(
        line,
        [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) { return depth <= kMaxRecordDepth; },
        /*allow_exceptions=*/false);
    if (record.is_object()) records.push_back(std::move(record));
  }
  return records;
}

}  // namespace mw::server
