/*
 * Each handle is the address of the master pointer, the first member of a heap-allocated Record
 * kept in records_, so a handle stays valid however the map rehashes; newHandle, dispose and bytes
 * each look the handle up there, and the destructor frees every block still alive.
 */
#include "plugins/MemoryManager.h"

#include <cstdlib>
#include <cstring>

namespace quorvane::host {

MemoryManager::~MemoryManager() {
  for (auto& [handle, record] : records_)
    std::free(record->block);
}

HostErr MemoryManager::newHandle(size_t size, HostMemoryHandle* handle) {
  *handle = nullptr;
  // Zero bytes still get one byte, so a null result means only that no memory is left; the
  // recorded size stays zero, so bytes() gives an empty span.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (!block)
    return kHostOutOfMemoryErr;
  std::memset(block, kFillByte, size);
  try {
    auto record =
        std::make_unique<Record>(Record{static_cast<HostMemoryBlockOpaque*>(block), size});
    HostMemoryHandle h = &record->block;
    records_.emplace(h, std::move(record));
    *handle = h;
  } catch (const std::bad_alloc&) {
    std::free(block);
    return kHostOutOfMemoryErr;
  }
  return kHostNoErr;
}

HostErr MemoryManager::dispose(HostMemoryHandle handle) {
  auto it = records_.find(handle);
  if (it == records_.end())
    return kHostBadParameterErr;
  std::free(it->second->block);
  records_.erase(it);
  return kHostNoErr;
}

std::span<std::byte> MemoryManager::bytes(HostMemoryHandle handle) const {
  auto it = records_.find(handle);
  if (it == records_.end())
    return {};
  return {reinterpret_cast<std::byte*>(it->second->block), it->second->size};
}

} // namespace quorvane::host
