// "AI Layer Suite" 11: the document's layers, bottom first.
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostLayerSuite "AI Layer Suite"
#define kHostLayerSuiteVersion 11

typedef struct HostLayerSuite {
  // Adds a layer at the top (placement kHostPlaceAboveAll, reference ignored); it becomes the
  // current layer and gets the next free name "Layer N".
  HostErr (*InsertLayer)(HostLayerHandle reference, int32_t placement, HostLayerHandle* layer);
  // A template layer is dimmed, locked and does not print.
  HostErr (*SetLayerIsTemplate)(HostLayerHandle layer, HostBool isTemplate);
  HostErr (*GetCurrentLayer)(HostLayerHandle* layer);
  HostErr (*CountLayers)(int32_t* count);
  HostErr (*GetNthLayer)(int32_t n, HostLayerHandle* layer);
} HostLayerSuite;
#ifdef __cplusplus
}
#endif
