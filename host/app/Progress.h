// Progress and timing lines for --verbose: each step says what it did and how long it took,
// on standard error so that `-o -` output stays clean. Silent unless switched on.
#pragma once

#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

namespace quorvane::host {

class Progress {
public:
  explicit Progress(std::ostream* out) : out_(out) {}

  bool on() const { return out_ != nullptr; }

  // "quorvane: TEXT (1.234 ms)", the time since the previous step.
  void step(std::string_view text) {
    if (!out_)
      return;
    const Clock::time_point now = Clock::now();
    *out_ << "quorvane: " << text << " (" << milliseconds(now - last_) << " ms)\n";
    last_ = now;
  }

  // "quorvane: TEXT in 12.345 ms", the time since the start.
  void total(std::string_view text) const {
    if (out_)
      *out_ << "quorvane: " << text << " in " << milliseconds(Clock::now() - start_) << " ms\n";
  }

private:
  using Clock = std::chrono::steady_clock;

  static std::string milliseconds(Clock::duration d) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", std::chrono::duration<double, std::milli>(d).count());
    return text;
  }

  std::ostream* out_;
  Clock::time_point start_ = Clock::now();
  Clock::time_point last_ = start_;
};

} // namespace quorvane::host
