#pragma once
// What the web toolchain's libc++ 14 lacks of the C++20 library the game uses, filled in for the web
// build only (it is included before every source there): the floating-point forms of std::to_chars and
// std::from_chars (exactly the desktop's text, see FloatChars) and std::atomic<std::shared_ptr<T>>
// (a build without threads, over the library's atomic shared_ptr functions).
#ifdef __cplusplus
#include <atomic>
#include <charconv>
#include <memory>

#include "platform/core/web/FloatChars.h"

namespace std {

inline to_chars_result to_chars(char* first, char* last, float value) {
  return mw::FloatChars::ToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return mw::FloatChars::ToChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
  return mw::FloatChars::FromChars(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
  return mw::FloatChars::FromChars(first, last, value, format);
}

template <class T>
struct atomic<shared_ptr<T>> {
  atomic() noexcept = default;
  atomic(shared_ptr<T> value) noexcept : value_(std::move(value)) {}
  atomic(const atomic&) = delete;
  atomic& operator=(const atomic&) = delete;

  shared_ptr<T> load(memory_order = memory_order_seq_cst) const noexcept { return atomic_load(&value_); }
  void store(shared_ptr<T> desired, memory_order = memory_order_seq_cst) noexcept {
    atomic_store(&value_, std::move(desired));
  }
  shared_ptr<T> exchange(shared_ptr<T> desired, memory_order = memory_order_seq_cst) noexcept {
    return atomic_exchange(&value_, std::move(desired));
  }
  bool compare_exchange_weak(shared_ptr<T>& expected, shared_ptr<T> desired,
                             memory_order = memory_order_seq_cst) noexcept {
    return atomic_compare_exchange_weak(&value_, &expected, std::move(desired));
  }
  bool compare_exchange_strong(shared_ptr<T>& expected, shared_ptr<T> desired,
                               memory_order = memory_order_seq_cst) noexcept {
    return atomic_compare_exchange_strong(&value_, &expected, std::move(desired));
  }
  operator shared_ptr<T>() const noexcept { return load(); }

 private:
  shared_ptr<T> value_;
};

}  // namespace std
#endif
