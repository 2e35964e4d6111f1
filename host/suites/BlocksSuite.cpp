// "SP Blocks Suite" 2: plain memory blocks.
#include "hostapi/suites/BlocksSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

#include <cstdlib>

namespace quorvane::host {
namespace {

// *block is cleared before entry, so it is null after every failure.
HostErr AllocateBlock(size_t size, void** block) {
  if (block)
    *block = nullptr;
  if (HostErr err = enterSuite(SuiteFunction::Blocks_AllocateBlock))
    return err;
  if (!block)
    return kHostBadParameterErr;
  *block = std::malloc(size == 0 ? 1 : size);
  return *block ? kHostNoErr : kHostOutOfMemoryErr;
}

HostErr FreeBlock(void* block) {
  if (HostErr err = enterSuite(SuiteFunction::Blocks_FreeBlock))
    return err;
  // std::free ignores null, so freeing a null block succeeds.
  std::free(block);
  return kHostNoErr;
}

constexpr HostBlocksSuite kSuite = {AllocateBlock, FreeBlock};

} // namespace

void addBlocksSuite(SuiteRegistry& registry) {
  registry.add(kHostBlocksSuite, kHostBlocksSuiteVersion, &kSuite);
}

} // namespace quorvane::host
