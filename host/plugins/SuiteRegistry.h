// The suites the host offers: one table from (name, version) to a function table, with a count
// of outstanding acquisitions per suite.
#pragma once

#include "hostapi/HostTypes.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvane::host {

class SuiteRegistry {
public:
  // `omitted` lists suites as "Name/Version" that the host pretends not to have.
  explicit SuiteRegistry(std::set<std::string> omitted = {});

  // Offers a suite unless it is omitted.
  void add(const std::string& name, int32_t version, const void* table);

  // kHostSuiteNotFoundErr (and *table null) for a suite the host does not offer.
  HostErr acquire(const char* name, int32_t version, const void** table);
  // kHostBadParameterErr when the suite is not acquired.
  HostErr release(const char* name, int32_t version);

  bool offers(const std::string& name, int32_t version) const;
  // Whether the host was told to leave this suite out (it is not offered then).
  bool omits(const std::string& name, int32_t version) const;
  // The versions offered under this name, lowest first; empty for a name the host lacks.
  std::vector<int32_t> versions(std::string_view name) const;
  // The table without counting an acquisition; null when not offered.
  const void* find(const std::string& name, int32_t version) const;
  uint32_t acquisitions(const std::string& name, int32_t version) const;
  // Acquisitions not yet released, over all suites.
  uint64_t outstanding() const;

private:
  struct Entry {
    const void* table;
    uint32_t acquired = 0;
  };
  using Key = std::pair<std::string, int32_t>;
  std::set<std::string> omitted_;
  std::map<Key, Entry, std::less<>> suites_;
};

} // namespace quorvane::host
