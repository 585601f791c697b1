/*
 * Turns floating-point numbers into their shortest round-trip text and reads such text back, using
 * printf, strtof and strtod. Writing finds the fewest digits that read back as the same value,
 * lays them out in fixed and scientific form and copies the shorter into the caller's range.
 * Reading first scans the range to find where the number ends, then hands just that part to the C
 * library. Both directions go through ReadBack, so the digits are tested with the same conversion
 * that later parses them.
 */
#include "platform/core/web/FloatChars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace mw {
namespace {

// The unnamed argument only selects the type. A float has to be compared as a float: 0.1f then
// stops at one digit, where as a double it would need many more.
float ReadBack(const char* text, float) {
  return std::strtof(text, nullptr);
}
double ReadBack(const char* text, double) {
  return std::strtod(text, nullptr);
}

// All or nothing: when the text does not fit, no character is written. No terminating null is
// added either.
std::to_chars_result Put(char* first, char* last, const std::string& text) {
  if (last - first < static_cast<std::ptrdiff_t>(text.size())) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

// The shortest decimal digits that read back as `value` (> 0, finite) and the power of ten of the first.
template <class T>
void ShortestDigits(T value, std::string& digits, int& exponent) {
  char buffer[64];
  // The first precision that reads back wins, so the digits carry no trailing zeros. At
  // max_digits10 the round trip is certain, so the loop ends with a usable buffer.
  for (int precision = 1; precision <= std::numeric_limits<T>::max_digits10; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
    if (ReadBack(buffer, T()) == value) break;
  }
  const char* e = std::strchr(buffer, 'e');
  digits.clear();
  for (const char* p = buffer; p < e; ++p)
    if (*p != '.') digits += *p;
  exponent = std::atoi(e + 1);
}

template <class T>
std::to_chars_result Shortest(char* first, char* last, T value) {
  // signbit rather than a comparison with zero, so that negative zero gives "-0".
  std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return Put(first, last, sign + "nan");
  if (std::isinf(value)) return Put(first, last, sign + "inf");
  if (value == 0) return Put(first, last, sign + "0");
  const T magnitude = std::fabs(value);
  std::string digits;
  int e = 0;
  ShortestDigits(magnitude, digits, e);
  const int count = static_cast<int>(digits.size());

  std::string scientific = digits.substr(0, 1);
  if (count > 1) scientific += "." + digits.substr(1);
  scientific += e < 0 ? "e-" : "e+";
  const int abs_e = e < 0 ? -e : e;
  // The exponent has at least two digits, as in printf: 100000 gives "1e+05", which beats the six
  // characters of "100000".
  if (abs_e < 10) scientific += '0';
  scientific += std::to_string(abs_e);

  std::string fixed;
  if (e < 0) {
    // Digits "15" with exponent -4 give "0.00015", seven characters like "1.5e-04", and the tie
    // goes to fixed.
    fixed = "0." + std::string(static_cast<size_t>(-e - 1), '0') + digits;
  } else if (e + 1 < count) {
    fixed = digits.substr(0, static_cast<size_t>(e + 1)) + "." + digits.substr(static_cast<size_t>(e + 1));
  } else {
    // An integer: of the texts this long the exact one is closest, and printf gives it exactly.
    char buffer[400];
    // Padding the digits with zeros could give another number: the float 123456792 has the
    // shortest digits "12345679", which would become 123456790. The largest double has 309 digits,
    // so the buffer holds it.
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(magnitude));
    fixed = buffer;
  }
  return Put(first, last, sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
// `word` must be in lower case, since only the text's letters are folded.
bool StartsWithNoCase(const char* p, const char* last, const char* word) {
  for (; *word; ++word, ++p)
    if (p == last || (*p | 0x20) != *word) return false;
  return true;
}

template <class T>
std::from_chars_result Read(const char* first, const char* last, T& value, std::chars_format format) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  // infinity and not-a-number
  if (StartsWithNoCase(p, last, "inf")) {
    p += StartsWithNoCase(p, last, "infinity") ? 8 : 3;
    value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return {p, std::errc()};
  }
  if (StartsWithNoCase(p, last, "nan")) {
    p += 3;
    // an optional "(chars)" payload
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
      // An unclosed payload is not consumed: "nan(ab" ends right after "nan".
      if (q != last && *q == ')') p = q + 1;
    }
    value = negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
    return {p, std::errc()};
  }
  // digits, an optional fraction, an optional exponent
  const char* start = p;
  int mantissa_digits = 0;
  while (p != last && IsDigit(*p)) ++p, ++mantissa_digits;
  if (p != last && *p == '.') {
    ++p;
    while (p != last && IsDigit(*p)) ++p, ++mantissa_digits;
  }
  // Digits on either side of the point suffice, so ".5" and "5." are read but "." is not.
  if (mantissa_digits == 0) return {first, std::errc::invalid_argument};
  const bool scientific = (format & std::chars_format::scientific) == std::chars_format::scientific;
  const bool fixed = (format & std::chars_format::fixed) == std::chars_format::fixed;
  bool has_exponent = false;
  if (scientific && p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    // The exponent is taken only if it has a digit; "1e+" reads as 1 and ends at the 'e'.
    if (q != last && IsDigit(*q)) {
      while (q != last && IsDigit(*q)) ++q;
      p = q;
      has_exponent = true;
    }
  }
  if (scientific && !fixed && !has_exponent) return {first, std::errc::invalid_argument};
  // The range need not end in a null, and the copy also keeps strtod from reading past the scan:
  // "0x10" yields 0 and ends at the 'x'.
  const std::string text = (negative ? "-" : "") + std::string(start, p);
  errno = 0;
  const T parsed = ReadBack(text.c_str(), T());
  // ERANGE may also be set for a subnormal result, which is neither zero nor infinite and is kept.
  if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) return {p, std::errc::result_out_of_range};
  value = parsed;
  return {p, std::errc()};
}

}  // namespace

std::to_chars_result FloatChars::ToChars(char* first, char* last, float value) {
  return Shortest(first, last, value);
}
std::to_chars_result FloatChars::ToChars(char* first, char* last, double value) {
  return Shortest(first, last, value);
}
std::from_chars_result FloatChars::FromChars(const char* first, const char* last, float& value,
                                             std::chars_format format) {
  return Read(first, last, value, format);
}
std::from_chars_result FloatChars::FromChars(const char* first, const char* last, double& value,
                                             std::chars_format format) {
  return Read(first, last, value, format);
}

}  // namespace mw
