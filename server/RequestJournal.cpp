/*
 * Keeps a bounded queue of request entries behind one mutex: Record appends and trims the oldest,
 * Entries copies the rest into a JSON array.
 */
#include "server/RequestJournal.h"

namespace mw::server {

void RequestJournal::Record(nlohmann::json entry) {
  std::lock_guard lock(mutex_);
  entries_.push_back(std::move(entry));
  while (entries_.size() > capacity_) entries_.pop_front();
}

nlohmann::json RequestJournal::Entries() const {
  std::lock_guard lock(mutex_);
  // Created as an array so that an empty journal yields [] and not null.
  nlohmann::json list = nlohmann::json::array();
  for (const auto& entry : entries_) list.push_back(entry);
  return list;
}

}  // namespace mw::server
