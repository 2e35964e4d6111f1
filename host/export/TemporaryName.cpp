/*
 * Builds a temporary name: the shared prefix plus six characters drawn uniformly from 62 letters
 * and digits.
 */
#include "export/TemporaryName.h"

#include <random>

namespace quorvane::host {

std::string randomTemporaryName() {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // Seeded once per thread; each thread draws from its own generator.
  static thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, kLetters.size() - 1);
  std::string name(kTemporaryPrefix);
  for (int i = 0; i < 6; ++i)
    name += kLetters[pick(random)];
  return name;
}

} // namespace quorvane::host
