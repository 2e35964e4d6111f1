// "AI Layer Suite" 11: the document's layers, bottom first.
#include "hostapi/suites/LayerSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

// Only kHostPlaceAboveAll is accepted, and the reference layer is ignored. The new layer's handle
// comes from the document's insertLayer.
HostErr InsertLayer(HostLayerHandle /*reference*/, int32_t placement, HostLayerHandle* layer) {
  if (layer)
    *layer = nullptr;
  if (HostErr err = enterSuite(SuiteFunction::Layer_InsertLayer))
    return err;
  if (!layer || placement != kHostPlaceAboveAll)
    return kHostBadParameterErr;
  return guarded([&] {
    *layer = currentHost().document().insertLayer();
    return kHostNoErr;
  });
}

HostErr SetLayerIsTemplate(HostLayerHandle layer, HostBool isTemplate) {
  if (HostErr err = enterSuite(SuiteFunction::Layer_SetLayerIsTemplate))
    return err;
  // The document decides whether the handle names a layer, and a false return becomes
  // kHostBadLayerErr. Any non-zero HostBool counts as true.
  return guarded([&] {
    return currentHost().document().setLayerTemplate(layer, isTemplate != 0) ? kHostNoErr
                                                                             : kHostBadLayerErr;
  });
}

// Unlike GetNthLayer, this leaves *layer untouched when it fails.
HostErr GetCurrentLayer(HostLayerHandle* layer) {
  if (HostErr err = enterSuite(SuiteFunction::Layer_GetCurrentLayer))
    return err;
  if (!layer)
    return kHostBadParameterErr;
  *layer = currentHost().document().currentLayer();
  return kHostNoErr;
}

// The document's count is narrowed to int32_t for the plug-in.
HostErr CountLayers(int32_t* count) {
  if (HostErr err = enterSuite(SuiteFunction::Layer_CountLayers))
    return err;
  if (!count)
    return kHostBadParameterErr;
  *count = static_cast<int32_t>(currentHost().document().layerCount());
  return kHostNoErr;
}

HostErr GetNthLayer(int32_t n, HostLayerHandle* layer) {
  if (layer)
    *layer = nullptr;
  if (HostErr err = enterSuite(SuiteFunction::Layer_GetNthLayer))
    return err;
  if (!layer)
    return kHostBadParameterErr;
  const Document& document = currentHost().document();
  // n is checked while it is still signed, so negatives fail with kHostIndexErr. With 3 layers, n
  // = 3 fails too.
  if (n < 0 || static_cast<size_t>(n) >= document.layerCount())
    return kHostIndexErr;
  *layer = document.layerHandleAt(static_cast<size_t>(n));
  return kHostNoErr;
}

constexpr HostLayerSuite kSuite = {InsertLayer, SetLayerIsTemplate, GetCurrentLayer, CountLayers,
                                   GetNthLayer};

} // namespace

void addLayerSuite(SuiteRegistry& registry) {
  registry.add(kHostLayerSuite, kHostLayerSuiteVersion, &kSuite);
}

} // namespace quorvane::host
