/*
 * Pushes the host's application context on construction, and pops it on destruction only when the
 * push succeeded.
 */
#include "AppContext.h"

#include "BaseSuites.h"

AppContext::AppContext(HostPluginRef pluginRef) {
  if (sAIAppContext != nullptr &&
      sAIAppContext->PushAppContext(pluginRef, &fContext) != kHostNoErr) {
    fContext = nullptr;
  }
}

AppContext::~AppContext() {
  if (sAIAppContext != nullptr && fContext != nullptr) {
    sAIAppContext->PopAppContext(fContext);
  }
}
