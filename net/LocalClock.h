#pragma once
// The device's local calendar time, for the few texts that carry a date (the install cookie, the last
// settings refresh, the daily login counter). Game timing never uses it; tests replace it.
#include <ctime>
#include <functional>
#include <string>

class LocalClock {
 public:
  // The current local date and time (std::tm fields as localtime_r fills them).
  static std::tm Now();
  // Replaces the clock (tests); an empty function goes back to the system's.
  static void SetNow(std::function<std::tm()> now);
  // `time` in a strftime pattern ("%Y%m%d%H%M%S").
  static std::string Format(const std::tm& time, const char* pattern);
  // Seconds since 1 Jan 1970 of a calendar time read as a plain date and time (no time zone), so two
  // local times compare by their fields alone.
  static long long CivilSeconds(const std::tm& time);
};
