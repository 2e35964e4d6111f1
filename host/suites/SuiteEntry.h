// What every suite function does first: find the active host, count the call, check it in strict
// contract mode and apply an armed fault. With strict mode off and no fault armed, each of the
// two is one predictable branch.
#pragma once

#include "plugins/Host.h"

#include <new>

namespace quorvane::host {

// 0 to go on, otherwise the code the suite function must return at once (kHostCantErr when no
// host is active, as after shutdown).
[[nodiscard]] inline HostErr enterSuite(SuiteFunction function) {
  Host* host = activeHost();
  if (!host) [[unlikely]]
    return kHostCantErr;
  host->calls().count(function);
  if (host->strict()) [[unlikely]]
    host->contract().checkCall(function);
  if (host->faults().armed()) [[unlikely]]
    return host->faults().check(function);
  return kHostNoErr;
}

// For suite functions that answer with a value instead of a result code: counts the call and
// gives the host, or null when none is active.
[[nodiscard]] inline Host* enterValueSuite(SuiteFunction function) {
  Host* host = activeHost();
  if (host) [[likely]] {
    host->calls().count(function);
    if (host->strict()) [[unlikely]]
      host->contract().checkCall(function);
  }
  return host;
}

// The art behind a handle a plug-in passed to `function`; null for a handle that names no art of
// the document (never made, or removed), which strict mode records.
inline const PathArt* findArt(Host& host, SuiteFunction function, HostArtHandle art) {
  const PathArt* path = host.document().findArt(art);
  if (!path && host.strict()) [[unlikely]]
    host.contract().badArt(function, art);
  return path;
}

// The same, for art the call goes on to change.
inline PathArt* editArt(Host& host, SuiteFunction function, HostArtHandle art) {
  PathArt* path = host.document().editArt(art);
  if (!path && host.strict()) [[unlikely]]
    host.contract().badArt(function, art);
  return path;
}

// The active host, once enterSuite has let the call through.
inline Host& currentHost() {
  return *activeHost();
}

// Runs work that may allocate; no exception may cross into plug-in code.
template <class Work> HostErr guarded(Work&& work) noexcept {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return kHostOutOfMemoryErr;
  } catch (...) {
    return kHostCantErr;
  }
}

} // namespace quorvane::host
