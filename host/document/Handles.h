// Opaque handles for objects the host keeps in slot arrays. A handle carries the slot number in
// its low 32 bits and the slot's generation in the high 32 bits; a slot's generation changes
// when its object is removed, so a handle kept past that is recognised as stale. Generations
// start at 1, so a valid handle is never null.
#pragma once

#include <cstdint>
#include <optional>

namespace quorvane::host {

static_assert(sizeof(uintptr_t) == 8, "handles pack two 32-bit numbers into a pointer");

struct SlotRef {
  uint32_t slot;
  uint32_t generation;
};

template <class Handle> Handle encodeSlot(SlotRef ref) {
  const auto bits = static_cast<uintptr_t>((uint64_t{ref.generation} << 32) | ref.slot);
  // The handle only carries the number; it is never dereferenced.
  return reinterpret_cast<Handle>(bits); // NOLINT(performance-no-int-to-ptr)
}

template <class Handle> SlotRef decodeSlot(Handle handle) {
  const uint64_t bits = reinterpret_cast<uintptr_t>(handle);
  return {static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)};
}

inline uint32_t nextGeneration(uint32_t generation) {
  return generation == UINT32_MAX ? 1 : generation + 1;
}

// Handles of objects that are never removed (plug-ins, menus, views): the index plus one.
template <class Handle> Handle encodeIndex(size_t index) {
  const auto bits = static_cast<uintptr_t>(index + 1);
  return reinterpret_cast<Handle>(bits); // NOLINT(performance-no-int-to-ptr): never dereferenced
}

template <class Handle> std::optional<size_t> decodeIndex(Handle handle, size_t count) {
  const uintptr_t bits = reinterpret_cast<uintptr_t>(handle);
  if (bits == 0 || bits > count)
    return std::nullopt;
  return static_cast<size_t>(bits - 1);
}

} // namespace quorvane::host
