// Environment variables as UTF-8 text. One of EnvironmentPosix.cpp and EnvironmentWindows.cpp
// is built: Windows keeps the environment in UTF-16, and getenv would give the ANSI code page.
#pragma once

#include <optional>
#include <string>

namespace quorvane::host {

// None when the variable is not set.
std::optional<std::string> environmentVariable(const char* name);

} // namespace quorvane::host
