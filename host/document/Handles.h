// Opaque handles for objects the host keeps in slot arrays. A handle carries the slot number in
// its low bits and the slot's generation in the high bits; a slot's generation changes when its
// object is removed, so a handle kept past that is recognised as stale. Generations start at 1,
// so a valid handle is never null.
//
// A 64-bit handle holds a 32-bit slot and a 32-bit generation. A 32-bit one (32-bit hosts) holds
// a 22-bit slot, room for 4 million objects, and a 10-bit generation: there a handle kept past
// 1023 reuses of its slot reads as live again.
#pragma once

#include <cstdint>
#include <optional>

namespace quorvane::host {

static_assert(sizeof(uintptr_t) == 8 || sizeof(uintptr_t) == 4, "handles are 32 or 64 bits");

inline constexpr unsigned kSlotBits = sizeof(uintptr_t) == 8 ? 32 : 22;
// Slot numbers stay below this; the slot arrays refuse to grow beyond it.
inline constexpr uint64_t kSlotLimit = uint64_t{1} << kSlotBits;
inline constexpr uint32_t kLastGeneration =
    static_cast<uint32_t>((uint64_t{1} << (8 * sizeof(uintptr_t) - kSlotBits)) - 1);

struct SlotRef {
  uint32_t slot;
  uint32_t generation;
};

template <class Handle> Handle encodeSlot(SlotRef ref) {
  const auto bits = static_cast<uintptr_t>((uint64_t{ref.generation} << kSlotBits) |
                                           (ref.slot & (kSlotLimit - 1)));
  // The handle only carries the number; it is never dereferenced.
  return reinterpret_cast<Handle>(bits); // NOLINT(performance-no-int-to-ptr)
}

template <class Handle> SlotRef decodeSlot(Handle handle) {
  const uint64_t bits = reinterpret_cast<uintptr_t>(handle);
  return {static_cast<uint32_t>(bits & (kSlotLimit - 1)), static_cast<uint32_t>(bits >> kSlotBits)};
}

inline uint32_t nextGeneration(uint32_t generation) {
  return generation >= kLastGeneration ? 1 : generation + 1;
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
