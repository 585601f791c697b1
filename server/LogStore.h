#pragma once

#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

namespace mw::server {

// The uploaded log records, one JSON object per line in a file of the data folder. Appends from
// several request threads (and several server processes) never interleave within a line.
class LogStore {
 public:
  // Uses `file`; its folder must exist. Nothing is opened until the first append or read.
  explicit LogStore(std::filesystem::path file);

  // Appends `record` as one line and flushes it to disk before returning; throws std::runtime_error
  // naming the file when it cannot be written, so the upload is not answered as a success.
  void Append(const nlohmann::json& record);

  // Every record in file order; an unreadable line (a torn write) is skipped, not fatal.
  std::vector<nlohmann::json> ReadAll() const;

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  mutable std::mutex mutex_;
};

}  // namespace mw::server
