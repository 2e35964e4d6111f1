/*
 * Keeps a map from (name, version) to a suite's table and acquisition count. add fills it,
 * skipping suites in the omitted set. acquire and release move the count up and down. The const
 * queries read the map without touching counts. No entry is ever removed.
 */
#include "plugins/SuiteRegistry.h"

namespace quorvane::host {

SuiteRegistry::SuiteRegistry(std::set<std::string> omitted) : omitted_(std::move(omitted)) {}

void SuiteRegistry::add(const std::string& name, int32_t version, const void* table) {
  if (omits(name, version))
    return;
  // Adding the same name and version again replaces the table and resets its count to 0.
  suites_[{name, version}] = Entry{table, 0};
}

HostErr SuiteRegistry::acquire(const char* name, int32_t version, const void** table) {
  // The out pointer is cleared first, so every failure leaves it null.
  if (table)
    *table = nullptr;
  // A null name gives kHostSuiteNotFoundErr, even when table is also null. A valid name with a
  // null table gives kHostBadParameterErr.
  if (!name || !table)
    return name ? kHostBadParameterErr : kHostSuiteNotFoundErr;
  auto it = suites_.find(Key{name, version});
  if (it == suites_.end())
    return kHostSuiteNotFoundErr;
  ++it->second.acquired;
  *table = it->second.table;
  return kHostNoErr;
}

HostErr SuiteRegistry::release(const char* name, int32_t version) {
  if (!name)
    return kHostBadParameterErr;
  auto it = suites_.find(Key{name, version});
  // A release with no matching acquisition is refused, so the count never wraps below zero.
  if (it == suites_.end() || it->second.acquired == 0)
    return kHostBadParameterErr;
  --it->second.acquired;
  return kHostNoErr;
}

bool SuiteRegistry::offers(const std::string& name, int32_t version) const {
  return suites_.count(Key{name, version}) != 0;
}

bool SuiteRegistry::omits(const std::string& name, int32_t version) const {
  // The omitted set is matched on the string name + "/" + version, for example "Name/3".
  return omitted_.count(name + "/" + std::to_string(version)) != 0;
}

std::vector<int32_t> SuiteRegistry::versions(std::string_view name) const {
  std::vector<int32_t> found;
  for (const auto& [key, entry] : suites_)
    if (key.first == name)
      found.push_back(key.second);
  return found;
}

const void* SuiteRegistry::find(const std::string& name, int32_t version) const {
  auto it = suites_.find(Key{name, version});
  return it == suites_.end() ? nullptr : it->second.table;
}

uint32_t SuiteRegistry::acquisitions(const std::string& name, int32_t version) const {
  auto it = suites_.find(Key{name, version});
  return it == suites_.end() ? 0 : it->second.acquired;
}

uint64_t SuiteRegistry::outstanding() const {
  uint64_t total = 0;
  for (const auto& [key, entry] : suites_)
    total += entry.acquired;
  return total;
}

} // namespace quorvane::host
