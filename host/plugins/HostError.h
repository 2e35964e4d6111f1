// A failure of the host that ends what it was asked to do (loading, starting, writing).
#pragma once

#include <stdexcept>
#include <string>

namespace quorvane::host {

class HostError : public std::runtime_error {
public:
  explicit HostError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace quorvane::host
