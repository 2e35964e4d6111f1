// Every suite function the host offers, by the name tests and fault sweeps use
// ("AI Art Suite/NewArt"). Each gets a dense number so counting and fault checks cost one
// array access.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

namespace quorvane::host {

// One X(id, name) entry per suite function. The list is expanded twice below, once into
// enumerators and once into names, so both keep the same order and each enumerator's value is the
// index of its name. The position in this list is therefore the dense number, and inserting an
// entry shifts every number after it for anything that stores them. Each id must be a distinct
// identifier or the enum will not compile. Names should also be distinct, since findSuiteFunction
// returns the first match and a later duplicate could never be found by name.
#define QUORVANE_SUITE_FUNCTIONS(X)                                                                \
  X(Basic_AcquireSuite, "SP Basic Suite/AcquireSuite")                                             \
  X(Basic_ReleaseSuite, "SP Basic Suite/ReleaseSuite")                                             \
  X(Access_GetPluginFilePath, "SP Access Suite/GetPluginFilePath")                                 \
  X(Plugins_SetPluginName, "SP Plug-ins Suite/SetPluginName")                                      \
  X(Plugins_GetPluginName, "SP Plug-ins Suite/GetPluginName")                                      \
  X(Blocks_AllocateBlock, "SP Blocks Suite/AllocateBlock")                                         \
  X(Blocks_FreeBlock, "SP Blocks Suite/FreeBlock")                                                 \
  X(Notifier_AddNotifier, "AI Notifier Suite/AddNotifier")                                         \
  X(Notifier_SetNotifierActive, "AI Notifier Suite/SetNotifierActive")                             \
  X(Context_PushAppContext, "AI Context Suite/PushAppContext")                                     \
  X(Context_PopAppContext, "AI Context Suite/PopAppContext")                                       \
  X(AdmBasic_GetIndexString, "ADM Basic Suite/GetIndexString")                                     \
  X(AdmBasic_ErrorAlert, "ADM Basic Suite/ErrorAlert")                                             \
  X(AdmBasic_MessageAlert, "ADM Basic Suite/MessageAlert")                                         \
  X(AdmBasic_AboutBox, "ADM Basic Suite/AboutBox")                                                 \
  X(Menu_AddMenuItem, "AI Menu Suite/AddMenuItem")                                                 \
  X(Menu_AddMenuGroupAsSubMenu, "AI Menu Suite/AddMenuGroupAsSubMenu")                             \
  X(Menu_CountMenuGroups, "AI Menu Suite/CountMenuGroups")                                         \
  X(Menu_GetNthMenuGroup, "AI Menu Suite/GetNthMenuGroup")                                         \
  X(Menu_GetMenuGroupName, "AI Menu Suite/GetMenuGroupName")                                       \
  X(Menu_UpdateMenuItemAutomatically, "AI Menu Suite/UpdateMenuItemAutomatically")                 \
  X(UnicodeString_ToPlatform, "AI Unicode String Suite/ToPlatform")                                \
  X(Filter_AddFilter, "AI Filter Suite/AddFilter")                                                 \
  X(Filter_GetFilterMenuItem, "AI Filter Suite/GetFilterMenuItem")                                 \
  X(LiveEffect_CountLiveEffects, "AI Live Effect Suite/CountLiveEffects")                          \
  X(Memory_NewHandle, "AI MdMemory Suite/NewHandle")                                               \
  X(Memory_DisposeHandle, "AI MdMemory Suite/DisposeHandle")                                       \
  X(Memory_GetHandleSize, "AI MdMemory Suite/GetHandleSize")                                       \
  X(Dictionary_SetDocumentInteger, "AI Dictionary Suite/SetDocumentInteger")                       \
  X(Dictionary_GetDocumentInteger, "AI Dictionary Suite/GetDocumentInteger")                       \
  X(MatchingArt_CountPathArt, "AI Matching Art Suite/CountPathArt")                                \
  X(Path_GetPathSegmentCount, "AI Path Suite/GetPathSegmentCount")                                 \
  X(Path_GetPathSegments, "AI Path Suite/GetPathSegments")                                         \
  X(Path_SetPathSegments, "AI Path Suite/SetPathSegments")                                         \
  X(Path_SetPathClosed, "AI Path Suite/SetPathClosed")                                             \
  X(Path_GetPathClosed, "AI Path Suite/GetPathClosed")                                             \
  X(Path_SetPathGuide, "AI Path Suite/SetPathGuide")                                               \
  X(Path_GetPathGuide, "AI Path Suite/GetPathGuide")                                               \
  X(RealMath_RealDivide, "AI Real Math Suite/RealDivide")                                          \
  X(RealMath_DegreeToRadian, "AI Real Math Suite/DegreeToRadian")                                  \
  X(RealMath_RadianToDegree, "AI Real Math Suite/RadianToDegree")                                  \
  X(RealMath_RealSqrt, "AI Real Math Suite/RealSqrt")                                              \
  X(RealMath_PointAngle, "AI Real Math Suite/PointAngle")                                          \
  X(RealMath_PointInterpolate, "AI Real Math Suite/PointInterpolate")                              \
  X(RealMath_MatrixSetTranslate, "AI Real Math Suite/MatrixSetTranslate")                          \
  X(RealMath_MatrixConcatTranslate, "AI Real Math Suite/MatrixConcatTranslate")                    \
  X(RealMath_MatrixConcatScale, "AI Real Math Suite/MatrixConcatScale")                            \
  X(RealMath_MatrixConcatRotate, "AI Real Math Suite/MatrixConcatRotate")                          \
  X(Art_NewArt, "AI Art Suite/NewArt")                                                             \
  X(Art_DuplicateArt, "AI Art Suite/DuplicateArt")                                                 \
  X(Art_GetArtBounds, "AI Art Suite/GetArtBounds")                                                 \
  X(User_GetApplicationName, "AI User Suite/GetApplicationName")                                   \
  X(AdmDialog_Modal, "ADM Dialog Suite/Modal")                                                     \
  X(AdmDialog_GetUserData, "ADM Dialog Suite/GetUserData")                                         \
  X(AdmDialog_SetBoundsRect, "ADM Dialog Suite/SetBoundsRect")                                     \
  X(AdmDialog_GetBoundsRect, "ADM Dialog Suite/GetBoundsRect")                                     \
  X(AdmDialog_Size, "ADM Dialog Suite/Size")                                                       \
  X(AdmDialog_GetItem, "ADM Dialog Suite/GetItem")                                                 \
  X(AdmDialog_CreateItem, "ADM Dialog Suite/CreateItem")                                           \
  X(AdmItem_SetNotifyProc, "ADM Item Suite/SetNotifyProc")                                         \
  X(AdmItem_SetTrackProc, "ADM Item Suite/SetTrackProc")                                           \
  X(AdmItem_DefaultNotify, "ADM Item Suite/DefaultNotify")                                         \
  X(AdmItem_DefaultTrack, "ADM Item Suite/DefaultTrack")                                           \
  X(AdmItem_SendNotify, "ADM Item Suite/SendNotify")                                               \
  X(AdmItem_GetDialog, "ADM Item Suite/GetDialog")                                                 \
  X(AdmItem_GetID, "ADM Item Suite/GetID")                                                         \
  X(AdmItem_GetList, "ADM Item Suite/GetList")                                                     \
  X(AdmItem_Show, "ADM Item Suite/Show")                                                           \
  X(AdmItem_Enable, "ADM Item Suite/Enable")                                                       \
  X(AdmItem_SetFont, "ADM Item Suite/SetFont")                                                     \
  X(AdmItem_SetText, "ADM Item Suite/SetText")                                                     \
  X(AdmItem_SetUnits, "ADM Item Suite/SetUnits")                                                   \
  X(AdmItem_SetPrecision, "ADM Item Suite/SetPrecision")                                           \
  X(AdmItem_SetBooleanValue, "ADM Item Suite/SetBooleanValue")                                     \
  X(AdmItem_GetBooleanValue, "ADM Item Suite/GetBooleanValue")                                     \
  X(AdmItem_SetIntValue, "ADM Item Suite/SetIntValue")                                             \
  X(AdmItem_GetIntValue, "ADM Item Suite/GetIntValue")                                             \
  X(AdmItem_SetFloatValue, "ADM Item Suite/SetFloatValue")                                         \
  X(AdmItem_GetFloatValue, "ADM Item Suite/GetFloatValue")                                         \
  X(AdmItem_SetMinIntValue, "ADM Item Suite/SetMinIntValue")                                       \
  X(AdmItem_SetMaxIntValue, "ADM Item Suite/SetMaxIntValue")                                       \
  X(AdmItem_SetMinFloatValue, "ADM Item Suite/SetMinFloatValue")                                   \
  X(AdmItem_SetMaxFloatValue, "ADM Item Suite/SetMaxFloatValue")                                   \
  X(ASLib_StringLength, "AS Lib Suite/StringLength")                                               \
  X(Undo_UndoChanges, "AI Undo Suite/UndoChanges")                                                 \
  X(Document_GetDocumentPageSize, "AI Document Suite/GetDocumentPageSize")                         \
  X(Document_RedrawDocument, "AI Document Suite/RedrawDocument")                                   \
  X(DocumentView_GetNthDocumentView, "AI Document View Suite/GetNthDocumentView")                  \
  X(DocumentView_GetDocumentViewCenter, "AI Document View Suite/GetDocumentViewCenter")            \
  X(DocumentView_SetDocumentViewCenter, "AI Document View Suite/SetDocumentViewCenter")            \
  X(DocumentView_GetDocumentViewZoom, "AI Document View Suite/GetDocumentViewZoom")                \
  X(DocumentView_SetDocumentViewZoom, "AI Document View Suite/SetDocumentViewZoom")                \
  X(DocumentView_ViewPointToArtworkPoint, "AI Document View Suite/ViewPointToArtworkPoint")        \
  X(DocumentView_ArtworkPointToViewPoint, "AI Document View Suite/ArtworkPointToViewPoint")        \
  X(DocumentView_GetDocumentViewBounds, "AI Document View Suite/GetDocumentViewBounds")            \
  X(PathStyle_GetPathStyle, "AI Path Style Suite/GetPathStyle")                                    \
  X(PathStyle_SetPathStyle, "AI Path Style Suite/SetPathStyle")                                    \
  X(Random_FloatRnd, "AI Random Suite/FloatRnd")                                                   \
  X(Random_SetRndSeed, "AI Random Suite/SetRndSeed")                                               \
  X(BlendStyle_GetOpacity, "AI Blend Style Suite/GetOpacity")                                      \
  X(BlendStyle_SetOpacity, "AI Blend Style Suite/SetOpacity")                                      \
  X(SwatchList_CountSwatches, "AI Swatch List Suite/CountSwatches")                                \
  X(SwatchList_GetNthSwatch, "AI Swatch List Suite/GetNthSwatch")                                  \
  X(SwatchList_GetSwatchColor, "AI Swatch List Suite/GetSwatchColor")                              \
  X(SwatchList_GetSwatchName, "AI Swatch List Suite/GetSwatchName")                                \
  X(Layer_InsertLayer, "AI Layer Suite/InsertLayer")                                               \
  X(Layer_SetLayerIsTemplate, "AI Layer Suite/SetLayerIsTemplate")                                 \
  X(Layer_GetCurrentLayer, "AI Layer Suite/GetCurrentLayer")                                       \
  X(Layer_CountLayers, "AI Layer Suite/CountLayers")                                               \
  X(Layer_GetNthLayer, "AI Layer Suite/GetNthLayer")                                               \
  X(AdmEntry_SetText, "ADM Entry Suite/SetText")                                                   \
  X(AdmEntry_SetID, "ADM Entry Suite/SetID")                                                       \
  X(AdmEntry_GetID, "ADM Entry Suite/GetID")                                                       \
  X(AdmEntry_Select, "ADM Entry Suite/Select")                                                     \
  X(AdmEntry_GetIndex, "ADM Entry Suite/GetIndex")                                                 \
  X(AdmList_InsertEntry, "ADM List Suite/InsertEntry")                                             \
  X(AdmList_GetEntry, "ADM List Suite/GetEntry")                                                   \
  X(AdmList_GetActiveEntry, "ADM List Suite/GetActiveEntry")                                       \
  X(AdmList_NumberOfEntries, "ADM List Suite/NumberOfEntries")                                     \
  X(AdmTracker_GetAction, "ADM Tracker Suite/GetAction")                                           \
  X(AdmTracker_GetPoint, "ADM Tracker Suite/GetPoint")                                             \
  X(Tag_CountTags, "AI Tag Suite/CountTags")                                                       \
  X(ShapeConstruction_NewRect, "AI Shape Construction Suite/NewRect")                              \
  X(TransformArt_TransformArt, "AI Transform Art Suite/TransformArt")                              \
  X(RealBezier_Evaluate, "AI Real Bezier Suite/Evaluate")

// No enumerator is given an explicit value, so they take 0, 1, 2, ... in list order.
// Basic_AcquireSuite is 0, Basic_ReleaseSuite is 1, and the last entry is kSuiteFunctionCount - 1.
// The uint16_t base allows up to 65536 entries and keeps each number small to store. Casting any
// integer from 0 to kSuiteFunctionCount - 1 to SuiteFunction gives a listed function. Values at or
// past the count fit in the type but name nothing. static_cast<size_t> of an enumerator is the
// array index that suiteFunctionName uses.
enum class SuiteFunction : uint16_t {
// Expands each entry to its id followed by a comma. The macro is undefined right after use, so the
// name is free for other expansions.
#define QUORVANE_SUITE_FUNCTION_ENUM(id, name) id,
  QUORVANE_SUITE_FUNCTIONS(QUORVANE_SUITE_FUNCTION_ENUM)
#undef QUORVANE_SUITE_FUNCTION_ENUM
};

// Each entry expands to its name string, so kSuiteFunctionNames[i] names the enumerator with value
// i; index 0 is "SP Basic Suite/AcquireSuite". The views refer to string literals, so they stay
// valid for the whole program and the array can be constexpr. Its size is deduced from the number
// of entries, which keeps it equal to the enumerator count without a second constant to maintain.
inline constexpr std::string_view kSuiteFunctionNames[] = {
#define QUORVANE_SUITE_FUNCTION_NAME(id, name) name,
    QUORVANE_SUITE_FUNCTIONS(QUORVANE_SUITE_FUNCTION_NAME)
#undef QUORVANE_SUITE_FUNCTION_NAME
};

// Taken from the array, so it cannot drift from the list. It is one past the largest enumerator
// value, and it is the size for any array indexed by SuiteFunction.
inline constexpr size_t kSuiteFunctionCount = std::size(kSuiteFunctionNames);

// Indexes the array directly, so the argument must be a listed enumerator; a value at or past
// kSuiteFunctionCount has no entry. The returned view refers to a literal and does not dangle.
std::string_view suiteFunctionName(SuiteFunction function);
// Walks the names in list order and returns the enumerator whose name equals `name` exactly, byte
// for byte, including case and spaces. For example, "AI Art Suite/NewArt" gives Art_NewArt. A
// suite name alone, a differently cased name or an empty string gives nullopt. Each call is a
// linear scan over kSuiteFunctionCount entries.
std::optional<SuiteFunction> findSuiteFunction(std::string_view name);

} // namespace quorvane::host
