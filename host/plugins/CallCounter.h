// How often each suite function was called since the host was made (or the counter was reset).
#pragma once

#include "plugins/SuiteFunctions.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace quorvane::host {

class CallCounter {
public:
  void count(SuiteFunction function) { ++counts_[static_cast<size_t>(function)]; }
  uint64_t operator[](SuiteFunction function) const {
    return counts_[static_cast<size_t>(function)];
  }
  // By name, e.g. "AI Transform Art Suite/TransformArt"; throws std::invalid_argument for a
  // name no suite function has, so a misspelt name cannot pass as "never called".
  uint64_t operator[](std::string_view name) const;
  void reset() { counts_.fill(0); }

private:
  std::array<uint64_t, kSuiteFunctionCount> counts_{};
};

} // namespace quorvane::host
