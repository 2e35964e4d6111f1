// Environment variables set by tests where the host reads them (files/Environment.h): in the
// process's own environment, which on Windows the C library's getenv does not follow.
#pragma once

#include <optional>
#include <string>

namespace quorvane::host {

// None clears the variable.
void setVariable(const char* name, const std::optional<std::string>& value);

// Sets a variable for its lifetime and then puts back what was there.
class ScopedVariable {
public:
  ScopedVariable(const char* name, const std::optional<std::string>& value);
  ~ScopedVariable();
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
  const char* name_;
  std::optional<std::string> saved_;
};

} // namespace quorvane::host
