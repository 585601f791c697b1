#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>

namespace mw::server {

// The most recent requests the endpoints received (method, path, query), so a test driving the
// game can check what the game asked for, e.g. the install marker of the boot request.
class RequestJournal {
 public:
  // Keeps at most `capacity` entries, dropping the oldest.
  explicit RequestJournal(size_t capacity = 1000) : capacity_(capacity) {}

  // Adds one entry; `entry` is a JSON object.
  void Record(nlohmann::json entry);

  // The kept entries, oldest first.
  nlohmann::json Entries() const;

 private:
  size_t capacity_;
  mutable std::mutex mutex_;
  std::deque<nlohmann::json> entries_;
};

}  // namespace mw::server
