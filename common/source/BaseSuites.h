// The suites the plug-in base itself uses, held from start-up (or reload) to shutdown (or
// unload).
#pragma once

#include "hostapi/suites/ADMBasicSuite.h"
#include "hostapi/suites/AccessSuite.h"
#include "hostapi/suites/BasicSuite.h"
#include "hostapi/suites/ContextSuite.h"
#include "hostapi/suites/NotifierSuite.h"
#include "hostapi/suites/PluginsSuite.h"

extern const HostBasicSuite* sSPBasic;
extern const HostAccessSuite* sSPAccess;
extern const HostPluginsSuite* sSPPlugins;
extern const HostNotifierSuite* sAINotifier;
extern const HostContextSuite* sAIAppContext;
extern const HostADMBasicSuite10* sADMBasic;
