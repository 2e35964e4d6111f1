// "AI Live Effect Suite" 4: registered live effects.
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostLiveEffectSuite "AI Live Effect Suite"
#define kHostLiveEffectSuiteVersion 4

typedef struct HostLiveEffectSuite {
  // Number of live effects registered by all plug-ins.
  HostErr (*CountLiveEffects)(int32_t* count);
} HostLiveEffectSuite;
#ifdef __cplusplus
}
#endif
