// A growing text buffer for writers that must be fast: numbers go in with std::to_chars, with
// no stream and no allocation per number.
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace quorvane::host {

class TextBuffer {
public:
  void append(std::string_view text) {
    char* out = room(text.size());
    std::memcpy(out, text.data(), text.size());
    size_ += text.size();
  }

  void append(char c) {
    *room(1) = c;
    ++size_;
  }

  // The shortest decimal that reads back as the same float; -0 is written as 0. Non-finite
  // values are written as `nonFinite`.
  void appendNumber(float value, std::string_view nonFinite = "0") {
    if (!std::isfinite(value)) {
      append(nonFinite);
      return;
    }
    if (value == 0.0f)
      value = 0.0f;
    char* out = room(kMaxNumberChars);
    size_ =
        static_cast<size_t>(std::to_chars(out, out + kMaxNumberChars, value).ptr - data_.data());
  }

  void appendInteger(int64_t value) {
    char* out = room(kMaxNumberChars);
    size_ =
        static_cast<size_t>(std::to_chars(out, out + kMaxNumberChars, value).ptr - data_.data());
  }

  size_t size() const { return size_; }
  std::string_view view() const { return {data_.data(), size_}; }
  // The text; the buffer is empty afterwards.
  std::string take() {
    data_.resize(size_);
    size_ = 0;
    return std::move(data_);
  }

private:
  static constexpr size_t kMaxNumberChars = 32;

  char* room(size_t bytes) {
    if (data_.size() - size_ < bytes)
      data_.resize(std::max(data_.size() * 2, size_ + bytes + 4096));
    return data_.data() + size_;
  }

  std::string data_; // size() is the capacity in use; size_ the text written
  size_t size_ = 0;
};

} // namespace quorvane::host
