#pragma once
// A fade time or a volume as trace lines print it: at most three decimals, no trailing zeros ("0.5", "1").
#include <cstdio>
#include <string>

namespace mw {

inline std::string TraceNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

}  // namespace mw
