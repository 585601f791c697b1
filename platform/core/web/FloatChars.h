#pragma once
// Shortest round-trip text of floating-point numbers and its reading, exactly as std::to_chars and
// std::from_chars give them, for a standard library that lacks their floating-point forms (the web's
// libc++). Built on the C library's correctly rounded printf and strtod.
#include <charconv>

namespace mw {

class FloatChars {
 public:
  // As std::to_chars(first, last, value): the fewest characters that read back as `value`, fixed or
  // scientific (fixed on a tie), the closest such text when several are that short.
  static std::to_chars_result ToChars(char* first, char* last, float value);
  static std::to_chars_result ToChars(char* first, char* last, double value);
  // As std::from_chars(first, last, value, format): no leading space or "+", "inf", "infinity" and "nan"
  // in any case; result_out_of_range leaves `value` as it was.
  static std::from_chars_result FromChars(const char* first, const char* last, float& value,
                                          std::chars_format format = std::chars_format::general);
  static std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                          std::chars_format format = std::chars_format::general);
};

}  // namespace mw
