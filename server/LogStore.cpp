#include "server/LogStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// Holds an exclusive lock on the store's lock file, so that servers sharing the folder never rotate
// under each other's appends.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& file) {
    const std::string lock_path = file.string() + ".lock";
    fd_ = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) throw WriteError(lock_path, "open the lock of");
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~FolderLock() { ::close(fd_); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

void WriteAll(int fd, const std::string& line, const std::filesystem::path& file) {
  size_t written = 0;
  while (written < line.size()) {
    const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw WriteError(file, "write");
    written += static_cast<size_t>(n);
  }
}

// Reads `in` line by line; false when `visit` asked to stop.
bool VisitLines(std::ifstream& in, const std::function<bool(const nlohmann::json&)>& visit) {
  std::string line;
  while (std::getline(in, line)) {
    // a line without its newline is still being written, or was torn
    if (line.empty() || in.eof()) continue;
    auto record = nlohmann::json::parse(
        line,
        [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) { return depth <= kMaxRecordDepth; },
        /*allow_exceptions=*/false);
    if (record.is_object() && !visit(record)) return false;
  }
  return true;
}

}  // namespace

LogStore::LogStore(std::filesystem::path file, size_t max_bytes)
    : file_(std::move(file)), max_bytes_(max_bytes) {}

std::filesystem::path LogStore::older_file() const {
  return file_.string() + ".1";
}

void LogStore::Append(const nlohmann::json& record) {
  // Invalid UTF-8 from a client is replaced rather than thrown on: the record is still kept.
  const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::lock_guard lock(mutex_);
  FolderLock folder(file_);
  // O_APPEND with a single write keeps concurrent writers from splitting each other's lines.
  int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) throw WriteError(file_, "open");
  struct stat info {};
  // A file left by an older server may be readable by others: the players' logs are the owner's alone.
  if (::fstat(fd, &info) != 0 || ((info.st_mode & 077) != 0 && ::fchmod(fd, 0600) != 0)) {
    const auto error = WriteError(file_, "restrict");
    ::close(fd);
    throw error;
  }
  if (info.st_size > 0 && static_cast<size_t>(info.st_size) + line.size() > max_bytes_ / 2) {
    ::close(fd);
    if (::rename(file_.c_str(), older_file().c_str()) != 0) throw WriteError(file_, "rotate");
    fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) throw WriteError(file_, "open");
  }
  try {
    WriteAll(fd, line, file_);
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::fsync(fd) != 0) {
    const auto error = WriteError(file_, "sync");
    ::close(fd);
    throw error;
  }
  if (::close(fd) != 0) throw WriteError(file_, "close");
}

void LogStore::ForEach(const std::function<bool(const nlohmann::json&)>& visit) const {
  // Both files are opened before either is read, the newer first: a rotation in between makes the
  // reader see some records twice, never miss one that was there when it began.
  std::ifstream newer(file_);
  std::ifstream older(older_file());
  if (VisitLines(older, visit)) VisitLines(newer, visit);
}

std::vector<nlohmann::json> LogStore::ReadAll() const {
  std::vector<nlohmann::json> records;
  ForEach([&](const nlohmann::json& record) {
    records.push_back(record);
    return true;
  });
  return records;
}

}  // namespace mw::server
