// The suites this host offers, each defined in its own file.
#pragma once

#include "hostapi/suites/BasicSuite.h"
#include "plugins/SuiteRegistry.h"

namespace quorvane::host {

// The basic suite handed out in every message record.
const HostBasicSuite& basicSuite();

// Offers every suite (except those the registry was told to omit).
void registerBuiltInSuites(SuiteRegistry& registry);

// Registers the same table that basicSuite returns, so the one handed out in records is also the
// one plug-ins can acquire.
void addBasicSuite(SuiteRegistry& registry);
// Its one function copies a loaded plug-in's file path into a caller's buffer.
void addAccessSuite(SuiteRegistry& registry);
void addPluginsSuite(SuiteRegistry& registry);
// Its blocks come from malloc and go back through free, with a zero size served as one byte.
void addBlocksSuite(SuiteRegistry& registry);
void addNotifierSuite(SuiteRegistry& registry);
// Its contexts are only numbers on the host's stack and must be popped in reverse order of
// pushing.
void addContextSuite(SuiteRegistry& registry);
void addMenuSuite(SuiteRegistry& registry);
void addUnicodeStringSuite(SuiteRegistry& registry);
// Its AddFilter also adds an item to the host's menus and records the filter in the host's filter
// list.
void addFilterSuite(SuiteRegistry& registry);
// Its one function always reports zero live effects.
void addLiveEffectSuite(SuiteRegistry& registry);
void addMemorySuite(SuiteRegistry& registry);
// Its integers are kept in the document under non-empty keys.
void addDictionarySuite(SuiteRegistry& registry);
void addMatchingArtSuite(SuiteRegistry& registry);
void addPathSuite(SuiteRegistry& registry);
void addRealMathSuite(SuiteRegistry& registry);
// Its functions accept only path art placed above all.
void addArtSuite(SuiteRegistry& registry);
void addUserSuite(SuiteRegistry& registry);
// Its one function counts bytes up to a limit.
void addASLibSuite(SuiteRegistry& registry);
void addUndoSuite(SuiteRegistry& registry);
void addDocumentSuite(SuiteRegistry& registry);
void addDocumentViewSuite(SuiteRegistry& registry);
void addPathStyleSuite(SuiteRegistry& registry);
void addRandomSuite(SuiteRegistry& registry);
// Its opacity setter clamps to 0 to 1 and refuses non-finite values.
void addBlendStyleSuite(SuiteRegistry& registry);
void addSwatchListSuite(SuiteRegistry& registry);
// Its layers are handed out through the document's layer handles.
void addLayerSuite(SuiteRegistry& registry);
void addTagSuite(SuiteRegistry& registry);
void addShapeConstructionSuite(SuiteRegistry& registry);
void addTransformArtSuite(SuiteRegistry& registry);
void addRealBezierSuite(SuiteRegistry& registry);
void addAdmBasicSuites(SuiteRegistry& registry);
void addAdmDialogSuite(SuiteRegistry& registry);
void addAdmItemSuite(SuiteRegistry& registry);
void addAdmListSuite(SuiteRegistry& registry);
void addAdmEntrySuite(SuiteRegistry& registry);
void addAdmTrackerSuite(SuiteRegistry& registry);

} // namespace quorvane::host
