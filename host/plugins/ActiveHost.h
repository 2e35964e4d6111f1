// The one host the C suite functions reach. Suites are plain function tables without a context
// argument, so the host that made itself active is found through this pointer.
#pragma once

namespace quorvane::host {

class Host;

namespace detail {
extern Host* g_activeHost;
} // namespace detail

inline Host* activeHost() {
  return detail::g_activeHost;
}

} // namespace quorvane::host
