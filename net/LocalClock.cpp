/*
 * Supplies local time from the replacement function when one is set, otherwise from the system
 * clock; formatting and second counts work on the fields of whatever std::tm they get.
 */
#include "net/LocalClock.h"

#include <chrono>

namespace {
std::function<std::tm()>& Override() {
  static std::function<std::tm()> now;
  return now;
}
}  // namespace

std::tm LocalClock::Now() {
  if (Override()) return Override()();
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

void LocalClock::SetNow(std::function<std::tm()> now) {
  Override() = std::move(now);
}

std::string LocalClock::Format(const std::tm& time, const char* pattern) {
  char buffer[64];
  // A result that does not fit in 64 bytes with its terminator makes strftime return 0, which
  // gives an empty string.
  const size_t n = std::strftime(buffer, sizeof buffer, pattern, &time);
  return std::string(buffer, n);
}

long long LocalClock::CivilSeconds(const std::tm& time) {
  // Days from the civil date (proleptic Gregorian), after H. Hinnant's days_from_civil.
  long long y = time.tm_year + 1900LL;
  const long long m = time.tm_mon + 1;
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + time.tm_mday - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 1 March 2000: era 5, doe 0, so 730485 - 719468 = 11017 days.
  const long long days = era * 146097 + doe - 719468;
  return days * 86400 + time.tm_hour * 3600LL + time.tm_min * 60LL + time.tm_sec;
}
