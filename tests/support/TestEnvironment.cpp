/*
 * Sets and restores process environment variables, through the wide Windows call or
 * setenv/unsetenv elsewhere.
 */
#include "TestEnvironment.h"

#include "files/Environment.h"

#ifdef _WIN32
#include "text/WideText.h"
#include <windows.h>
#else
#include <cstdlib>
#endif

namespace quorvane::host {

void setVariable(const char* name, const std::optional<std::string>& value) {
#ifdef _WIN32
  ::SetEnvironmentVariableW(wideFromUtf8(name).c_str(),
                            value ? wideFromUtf8(*value).c_str() : nullptr);
#else
  if (value)
    ::setenv(name, value->c_str(), 1);
  else
    ::unsetenv(name);
#endif
}

ScopedVariable::ScopedVariable(const char* name, const std::optional<std::string>& value)
    : name_(name), saved_(environmentVariable(name)) {
  setVariable(name, value);
}

ScopedVariable::~ScopedVariable() {
  setVariable(name_, saved_);
}

} // namespace quorvane::host
