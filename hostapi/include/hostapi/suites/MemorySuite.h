// "AI MdMemory Suite" 1: relocatable memory handles. A handle belongs to whoever the host says;
// a filter's parameter handle belongs to the host once allocated.
#pragma once
#include "hostapi/HostTypes.h"
#include <stddef.h>
#ifdef __cplusplus
extern "C" {
#endif
#define kHostMemorySuite "AI MdMemory Suite"
#define kHostMemorySuiteVersion 1

typedef struct HostMemorySuite {
  // Allocates a handle of `size` bytes; *handle points at the block. The block's contents are
  // undefined. kHostOutOfMemoryErr when no memory is left.
  HostErr (*NewHandle)(size_t size, HostMemoryHandle* handle);
  HostErr (*DisposeHandle)(HostMemoryHandle handle);
  HostErr (*GetHandleSize)(HostMemoryHandle handle, size_t* size);
} HostMemorySuite;
#ifdef __cplusplus
}
#endif
