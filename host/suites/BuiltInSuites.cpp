/*
 * Fills a registry with every suite the host offers by calling each suite's add function in turn.
 * Each one registers its constant function table under that suite's name and version.
 */
#include "suites/BuiltInSuites.h"

namespace quorvane::host {

// Every add function is called unconditionally; leaving a suite out is up to the registry.
void registerBuiltInSuites(SuiteRegistry& registry) {
  addBasicSuite(registry);
  addAccessSuite(registry);
  addPluginsSuite(registry);
  addBlocksSuite(registry);
  addNotifierSuite(registry);
  addContextSuite(registry);
  addMenuSuite(registry);
  addUnicodeStringSuite(registry);
  addFilterSuite(registry);
  addLiveEffectSuite(registry);
  addMemorySuite(registry);
  addDictionarySuite(registry);
  addMatchingArtSuite(registry);
  addPathSuite(registry);
  addRealMathSuite(registry);
  addArtSuite(registry);
  addUserSuite(registry);
  addASLibSuite(registry);
  addUndoSuite(registry);
  addDocumentSuite(registry);
  addDocumentViewSuite(registry);
  addPathStyleSuite(registry);
  addRandomSuite(registry);
  addBlendStyleSuite(registry);
  addSwatchListSuite(registry);
  addLayerSuite(registry);
  addTagSuite(registry);
  addShapeConstructionSuite(registry);
  addTransformArtSuite(registry);
  addRealBezierSuite(registry);
  addAdmBasicSuites(registry);
  addAdmDialogSuite(registry);
  addAdmItemSuite(registry);
  addAdmListSuite(registry);
  addAdmEntrySuite(registry);
  addAdmTrackerSuite(registry);
}

} // namespace quorvane::host
