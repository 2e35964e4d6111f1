// Relocatable memory handles of "AI MdMemory Suite": a handle points at a master pointer that
// points at the block. The host frees every handle still alive when it goes away.
#pragma once

#include "hostapi/HostTypes.h"

#include <cstddef>
#include <memory>
#include <span>
#include <unordered_map>

namespace quorvane::host {

class MemoryManager {
public:
  // New blocks are filled with this byte: their contents are undefined, and a fixed pattern
  // makes reads of unwritten fields show up instead of passing by luck.
  static constexpr unsigned char kFillByte = 0xA5;

  MemoryManager() = default;
  MemoryManager(const MemoryManager&) = delete;
  MemoryManager& operator=(const MemoryManager&) = delete;
  ~MemoryManager();

  // kHostOutOfMemoryErr (and *handle null) when no memory is left.
  HostErr newHandle(size_t size, HostMemoryHandle* handle);
  // kHostBadParameterErr for a handle this manager does not hold.
  HostErr dispose(HostMemoryHandle handle);
  bool owns(HostMemoryHandle handle) const { return records_.count(handle) != 0; }
  // The block's bytes; empty for an unknown handle.
  std::span<std::byte> bytes(HostMemoryHandle handle) const;
  size_t liveHandles() const { return records_.size(); }

private:
  struct Record {
    HostMemoryBlockOpaque* block; // first member: the handle points here
    size_t size;
  };
  std::unordered_map<HostMemoryHandle, std::unique_ptr<Record>> records_;
};

} // namespace quorvane::host
