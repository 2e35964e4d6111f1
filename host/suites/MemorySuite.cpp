// "AI MdMemory Suite" 1: relocatable memory handles.
#include "hostapi/suites/MemorySuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

HostErr NewHandle(size_t size, HostMemoryHandle* handle) {
  // The output is cleared before anything else, so the caller sees null on every failure,
  // including a refused entry.
  if (handle)
    *handle = nullptr;
  if (HostErr err = enterSuite(SuiteFunction::Memory_NewHandle))
    return err;
  if (!handle)
    return kHostBadParameterErr;
  return currentHost().memory().newHandle(size, handle);
}

HostErr DisposeHandle(HostMemoryHandle handle) {
  if (HostErr err = enterSuite(SuiteFunction::Memory_DisposeHandle))
    return err;
  // This function does no check of its own on the handle, and the result code is whatever dispose
  // returns.
  return currentHost().memory().dispose(handle);
}

HostErr GetHandleSize(HostMemoryHandle handle, size_t* size) {
  if (HostErr err = enterSuite(SuiteFunction::Memory_GetHandleSize))
    return err;
  MemoryManager& memory = currentHost().memory();
  // A handle the manager does not own is refused before bytes() is reached, so bytes() is only
  // asked about owned handles.
  if (!size || !memory.owns(handle))
    return kHostBadParameterErr;
  *size = memory.bytes(handle).size();
  return kHostNoErr;
}

constexpr HostMemorySuite kSuite = {NewHandle, DisposeHandle, GetHandleSize};

} // namespace

void addMemorySuite(SuiteRegistry& registry) {
  registry.add(kHostMemorySuite, kHostMemorySuiteVersion, &kSuite);
}

} // namespace quorvane::host
