/*
 * Defines one global pointer per host suite, each null until its import fills it. It also defines
 * the import table, which gives, for each suite, its name, the version asked for and the address
 * of the global that receives it. Entry order and count come from the table alone. Code that calls
 * through a global depends on that global's entry having been imported first.
 */
#include "GyreFilterSuites.h"

#include "Suites.h"

// Filled by writing the acquired suite through this global's slot in gImportSuites; null before
// that.
const HostMenuSuite* sAIMenu = nullptr;
const HostUnicodeStringSuite* sAIUnicodeString = nullptr;
const HostBlocksSuite* sSPBlocks = nullptr;
const HostFilterSuite* sAIFilter = nullptr;
const HostLiveEffectSuite* sAILiveEffect = nullptr;
const HostMemorySuite* sAIMdMemory = nullptr;
const HostDictionarySuite* sAIDictionary = nullptr;
const HostMatchingArtSuite* sAIMatchingArt = nullptr;
// Used for segment writes and reads, closing paths and turning paths into guides.
const HostPathSuite* sAIPath = nullptr;
// Supplies point interpolation for the centre pull, the transform matrices and the square root for
// frame stroke widths.
const HostRealMathSuite* sAIRealMath = nullptr;
const HostArtSuite* sAIArt = nullptr;
const HostUserSuite* sAIUser = nullptr;
const HostADMDialogSuite* sADMDialog = nullptr;
const HostADMItemSuite* sADMItem = nullptr;
const HostASLibSuite* sASLib = nullptr;
const HostUndoSuite* sAIUndo = nullptr;
const HostDocumentSuite* sAIDocument = nullptr;
const HostDocumentViewSuite* sAIDocumentView = nullptr;
const HostPathStyleSuite* sAIPathStyle = nullptr;
// The single source of random reals: random skip, handle offsets, width, opacity.
const HostRandomSuite* sAIRandom = nullptr;
const HostBlendStyleSuite* sAIBlendStyle = nullptr;
const HostSwatchListSuite* sAISwatchList = nullptr;
const HostLayerSuite* sAILayer = nullptr;
const HostADMEntrySuite* sADMEntry = nullptr;
const HostADMListSuite* sADMList = nullptr;
const HostADMTrackerSuite* sADMTracker = nullptr;
const HostTagSuite* sAITag = nullptr;
const HostShapeConstructionSuite* sAIShapeConstruction = nullptr;
// Applies the scale and rotation matrices built around a fixed centre.
const HostTransformArtSuite* sAITransformArt = nullptr;
const HostRealBezierSuite* sAIRealBezier = nullptr;

namespace {
// Gives the address of a typed suite pointer as the untyped slot the table stores. T is deduced
// from the global, so each entry passes the global itself, and a write through the slot changes
// that global.
template <typename T> const void** Slot(const T*& global) {
  return reinterpret_cast<const void**>(&global);
}
} // namespace

// All required, in this order. Some are held without being called; a host that lacks any of
// them still cannot run the plug-in.
const ImportSuite gImportSuites[] = {
    {kHostMenuSuite, kHostMenuSuiteVersion, Slot(sAIMenu)},
    {kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, Slot(sAIUnicodeString)},
    {kHostBlocksSuite, kHostBlocksSuiteVersion, Slot(sSPBlocks)},
    {kHostFilterSuite, kHostFilterSuiteVersion, Slot(sAIFilter)},
    {kHostLiveEffectSuite, kHostLiveEffectSuiteVersion, Slot(sAILiveEffect)},
    {kHostMemorySuite, kHostMemorySuiteVersion, Slot(sAIMdMemory)},
    {kHostDictionarySuite, kHostDictionarySuiteVersion, Slot(sAIDictionary)},
    {kHostMatchingArtSuite, kHostMatchingArtSuiteVersion, Slot(sAIMatchingArt)},
    {kHostPathSuite, kHostPathSuiteVersion, Slot(sAIPath)},
    {kHostRealMathSuite, kHostRealMathSuiteVersion, Slot(sAIRealMath)},
    {kHostArtSuite, kHostArtSuiteVersion, Slot(sAIArt)},
    {kHostUserSuite, kHostUserSuiteVersion, Slot(sAIUser)},
    {kHostADMDialogSuite, kHostADMDialogSuiteVersion, Slot(sADMDialog)},
    {kHostADMItemSuite, kHostADMItemSuiteVersion, Slot(sADMItem)},
    {kHostASLibSuite, kHostASLibSuiteVersion, Slot(sASLib)},
    {kHostUndoSuite, kHostUndoSuiteVersion, Slot(sAIUndo)},
    {kHostDocumentSuite, kHostDocumentSuiteVersion, Slot(sAIDocument)},
    {kHostDocumentViewSuite, kHostDocumentViewSuiteVersion, Slot(sAIDocumentView)},
    {kHostPathStyleSuite, kHostPathStyleSuiteVersion, Slot(sAIPathStyle)},
    {kHostRandomSuite, kHostRandomSuiteVersion, Slot(sAIRandom)},
    {kHostBlendStyleSuite, kHostBlendStyleSuiteVersion, Slot(sAIBlendStyle)},
    {kHostSwatchListSuite, kHostSwatchListSuiteVersion, Slot(sAISwatchList)},
    {kHostLayerSuite, kHostLayerSuiteVersion, Slot(sAILayer)},
    {kHostADMEntrySuite, kHostADMEntrySuiteVersion, Slot(sADMEntry)},
    {kHostADMListSuite, kHostADMListSuiteVersion, Slot(sADMList)},
    {kHostADMTrackerSuite, kHostADMTrackerSuiteVersion, Slot(sADMTracker)},
    {kHostTagSuite, kHostTagSuiteVersion, Slot(sAITag)},
    {kHostShapeConstructionSuite, kHostShapeConstructionSuiteVersion, Slot(sAIShapeConstruction)},
    {kHostTransformArtSuite, kHostTransformArtSuiteVersion, Slot(sAITransformArt)},
    {kHostRealBezierSuite, kHostRealBezierSuiteVersion, Slot(sAIRealBezier)},
};
// Computed from the array size, so adding or removing an entry needs no change here.
const int32_t gImportSuiteCount = sizeof gImportSuites / sizeof gImportSuites[0];
