// "SP Blocks Suite" 2: plain memory blocks.
#pragma once
#include "hostapi/HostTypes.h"
#include <stddef.h>
#ifdef __cplusplus
extern "C" {
#endif
#define kHostBlocksSuite "SP Blocks Suite"
#define kHostBlocksSuiteVersion 2

typedef struct HostBlocksSuite {
  // kHostOutOfMemoryErr when no memory is left; *block is then null.
  HostErr (*AllocateBlock)(size_t size, void** block);
  HostErr (*FreeBlock)(void* block);
} HostBlocksSuite;
#ifdef __cplusplus
}
#endif
