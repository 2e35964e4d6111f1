// "AI Random Suite" 3: the host's random numbers, one sequence per host session.
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostRandomSuite "AI Random Suite"
#define kHostRandomSuiteVersion 3

typedef struct HostRandomSuite {
  // The next uniformly distributed real r, 0 <= r < 1.
  HostReal (*FloatRnd)(void);
  // Restarts the sequence; the same seed gives the same sequence.
  void (*SetRndSeed)(int32_t seed);
} HostRandomSuite;
#ifdef __cplusplus
}
#endif
