#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

namespace mw::server {

// The uploaded log records, one JSON object per line in a file of the data folder (mode 0600), kept to
// a bounded size: once the file reaches half the bound it becomes "<file>.1" (replacing the older
// half) and a new file starts, so the oldest records go first. Appends from several request threads
// (and several server processes) never interleave within a line.
class LogStore {
 public:
  // Uses `file`; its folder must exist. Keeps at most about `max_bytes` in the file and its older half.
  // Nothing is opened until the first append or read.
  explicit LogStore(std::filesystem::path file, size_t max_bytes = 8 * 1024 * 1024);

  // Appends `record` as one line and flushes it to disk before returning; throws std::runtime_error
  // naming the file when it cannot be written, so the upload is not answered as a success.
  void Append(const nlohmann::json& record);

  // Calls `visit` with every record, oldest first, reading one line at a time; stops early when it
  // returns false. An unreadable or unfinished line (a torn write) is skipped, not fatal.
  void ForEach(const std::function<bool(const nlohmann::json&)>& visit) const;

  // Every record, oldest first (see ForEach).
  std::vector<nlohmann::json> ReadAll() const;

  // The file new records go to.
  const std::filesystem::path& file() const { return file_; }
  // The file the older records are moved to.
  std::filesystem::path older_file() const;

 private:
  std::filesystem::path file_;
  size_t max_bytes_;
  mutable std::mutex mutex_;
};

}  // namespace mw::server
