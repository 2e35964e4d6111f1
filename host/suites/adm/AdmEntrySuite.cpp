// "ADM Entry Suite" 2: the entries of the open dialog's popup lists.
#include "hostapi/suites/ADMEntrySuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

// The dialog manager resolves the handle to the popup item and the entry's position in its list.
// The optional out-parameters are written only on success, which is why callers initialise them
// first. The entry is then fetched from the list by that position.
ListEntry* findEntry(Host* host, HostADMEntryRef entry, PopupList** list = nullptr,
                     size_t* position = nullptr) {
  if (!host)
    return nullptr;
  const std::optional<DialogManager::EntryRef> ref = host->dialogs().findEntry(entry);
  if (!ref)
    return nullptr;
  if (list)
    *list = ref->item->list();
  if (position)
    *position = ref->position;
  return ref->item->list()->at(static_cast<int32_t>(ref->position));
}

// A null text pointer stores an empty string.
void SetText(HostADMEntryRef entry, const char* text) {
  ListEntry* e = findEntry(enterValueSuite(SuiteFunction::AdmEntry_SetText), entry);
  if (!e)
    return;
  try {
    e->text = text ? text : "";
  } catch (...) { // out of memory: the text stays as it was
  }
}

void SetID(HostADMEntryRef entry, int32_t id) {
  if (ListEntry* e = findEntry(enterValueSuite(SuiteFunction::AdmEntry_SetID), entry))
    e->id = id;
}

int32_t GetID(HostADMEntryRef entry) {
  const ListEntry* e = findEntry(enterValueSuite(SuiteFunction::AdmEntry_GetID), entry);
  return e ? e->id : 0;
}

// Selection goes through the owning list at the entry's position, so the list itself applies the
// change.
void Select(HostADMEntryRef entry, HostBool select) {
  PopupList* list = nullptr;
  size_t position = 0;
  if (findEntry(enterValueSuite(SuiteFunction::AdmEntry_Select), entry, &list, &position))
    list->select(position, select != 0);
}

// An unknown handle reads as 0, which cannot be told apart from the first entry's index.
int32_t GetIndex(HostADMEntryRef entry) {
  size_t position = 0;
  if (!findEntry(enterValueSuite(SuiteFunction::AdmEntry_GetIndex), entry, nullptr, &position))
    return 0;
  return static_cast<int32_t>(position);
}

// The function pointers fill HostADMEntrySuite by position, so this order must match its field
// order.
constexpr HostADMEntrySuite kSuite = {SetText, SetID, GetID, Select, GetIndex};

} // namespace

void addAdmEntrySuite(SuiteRegistry& registry) {
  registry.add(kHostADMEntrySuite, kHostADMEntrySuiteVersion, &kSuite);
}

} // namespace quorvane::host
