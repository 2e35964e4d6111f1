// "ADM List Suite" 1: the entry lists of the open dialog's popups.
#include "hostapi/suites/ADMListSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

// List handles are the item handles that GetList in the item suite returns. The dialog manager
// resolves them to the item that owns the list, or to null.
DialogItem* findListItem(Host* host, HostADMListRef list) {
  return host ? host->dialogs().findListItem(list) : nullptr;
}

// The new entry takes a serial number that the dialog manager draws for this item. Where the entry
// goes for a given index is decided by the list's insert.
HostADMEntryRef InsertEntry(HostADMListRef list, int32_t index) {
  Host* host = enterValueSuite(SuiteFunction::AdmList_InsertEntry);
  DialogItem* item = findListItem(host, list);
  if (!item)
    return nullptr;
  try {
    const ListEntry& entry = item->list()->insert(index, host->dialogs().nextEntrySerial(*item));
    return host->dialogs().entryHandle(entry);
  } catch (...) { // out of memory: no entry
    return nullptr;
  }
}

HostADMEntryRef GetEntry(HostADMListRef list, int32_t index) {
  Host* host = enterValueSuite(SuiteFunction::AdmList_GetEntry);
  const DialogItem* item = findListItem(host, list);
  // The list's at() decides what an out-of-range index gives, and a null result becomes a null
  // handle.
  const ListEntry* entry = item ? item->list()->at(index) : nullptr;
  return entry ? host->dialogs().entryHandle(*entry) : nullptr;
}

HostADMEntryRef GetActiveEntry(HostADMListRef list) {
  Host* host = enterValueSuite(SuiteFunction::AdmList_GetActiveEntry);
  const DialogItem* item = findListItem(host, list);
  // The active entry is an index into entries(). When no entry is active, the result is null.
  const std::optional<size_t> active = item ? item->list()->active() : std::nullopt;
  return active ? host->dialogs().entryHandle(item->list()->entries()[*active]) : nullptr;
}

int32_t NumberOfEntries(HostADMListRef list) {
  const DialogItem* item =
      findListItem(enterValueSuite(SuiteFunction::AdmList_NumberOfEntries), list);
  // The size is narrowed to int32_t.
  return item ? static_cast<int32_t>(item->list()->size()) : 0;
}

// The table fills HostADMListSuite by position, so this order must match its field order.
constexpr HostADMListSuite kSuite = {InsertEntry, GetEntry, GetActiveEntry, NumberOfEntries};

} // namespace

void addAdmListSuite(SuiteRegistry& registry) {
  registry.add(kHostADMListSuite, kHostADMListSuiteVersion, &kSuite);
}

} // namespace quorvane::host
