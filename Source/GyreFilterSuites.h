// The host suites this plug-in uses, each held in one global from start-up to shutdown.
#pragma once

#include "hostapi/suites/ADMDialogSuite.h"
#include "hostapi/suites/ADMEntrySuite.h"
#include "hostapi/suites/ADMItemSuite.h"
#include "hostapi/suites/ADMListSuite.h"
#include "hostapi/suites/ADMTrackerSuite.h"
#include "hostapi/suites/ASLibSuite.h"
#include "hostapi/suites/ArtSuite.h"
#include "hostapi/suites/BlendStyleSuite.h"
#include "hostapi/suites/BlocksSuite.h"
#include "hostapi/suites/DictionarySuite.h"
#include "hostapi/suites/DocumentSuite.h"
#include "hostapi/suites/DocumentViewSuite.h"
#include "hostapi/suites/FilterSuite.h"
#include "hostapi/suites/LayerSuite.h"
#include "hostapi/suites/LiveEffectSuite.h"
#include "hostapi/suites/MatchingArtSuite.h"
#include "hostapi/suites/MemorySuite.h"
#include "hostapi/suites/MenuSuite.h"
#include "hostapi/suites/PathStyleSuite.h"
#include "hostapi/suites/PathSuite.h"
#include "hostapi/suites/RandomSuite.h"
#include "hostapi/suites/RealBezierSuite.h"
#include "hostapi/suites/RealMathSuite.h"
#include "hostapi/suites/ShapeConstructionSuite.h"
#include "hostapi/suites/SwatchListSuite.h"
#include "hostapi/suites/TagSuite.h"
#include "hostapi/suites/TransformArtSuite.h"
#include "hostapi/suites/UndoSuite.h"
#include "hostapi/suites/UnicodeStringSuite.h"
#include "hostapi/suites/UserSuite.h"

// Defined in GyreFilterSuites.cpp, null until filled through this global's slot in gImportSuites.
extern const HostMenuSuite* sAIMenu;
// CStrToPStr converts filter texts to platform encoding through this suite.
extern const HostUnicodeStringSuite* sAIUnicodeString;
extern const HostBlocksSuite* sSPBlocks;
// Registers each filter and looks up its menu item at start-up.
extern const HostFilterSuite* sAIFilter;
extern const HostLiveEffectSuite* sAILiveEffect;
// Allocates the parameter record handle on the first get-parameters step.
extern const HostMemorySuite* sAIMdMemory;
extern const HostDictionarySuite* sAIDictionary;
extern const HostMatchingArtSuite* sAIMatchingArt;
extern const HostPathSuite* sAIPath;
extern const HostRealMathSuite* sAIRealMath;
extern const HostArtSuite* sAIArt;
extern const HostUserSuite* sAIUser;
// Runs the modal parameters dialog.
extern const HostADMDialogSuite* sADMDialog;
extern const HostADMItemSuite* sADMItem;
extern const HostASLibSuite* sASLib;
// UndoChanges takes the preview out again when the dialog is cancelled.
extern const HostUndoSuite* sAIUndo;
extern const HostDocumentSuite* sAIDocument;
extern const HostDocumentViewSuite* sAIDocumentView;
// Reads and writes the stroke width of each path.
extern const HostPathStyleSuite* sAIPathStyle;
extern const HostRandomSuite* sAIRandom;
// Sets each new path's opacity and the random opacity step.
extern const HostBlendStyleSuite* sAIBlendStyle;
extern const HostSwatchListSuite* sAISwatchList;
extern const HostLayerSuite* sAILayer;
extern const HostADMEntrySuite* sADMEntry;
extern const HostADMListSuite* sADMList;
extern const HostADMTrackerSuite* sADMTracker;
extern const HostTagSuite* sAITag;
extern const HostShapeConstructionSuite* sAIShapeConstruction;
extern const HostTransformArtSuite* sAITransformArt;
extern const HostRealBezierSuite* sAIRealBezier;
