// "ADM Basic Suite": the dialog manager's plain services. Version 2 offers only the error alert
// (used by error reporting before any other dialog suite is held); version 10 adds string lists
// and the about box.
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostADMBasicSuite "ADM Basic Suite"
#define kHostADMBasicSuiteVersion2 2
#define kHostADMBasicSuiteVersion10 10

typedef struct HostADMBasicSuite2 {
  // As in version 10.
  void (*GetIndexString)(HostPluginRef plugin, int32_t listID, int32_t position, char* buffer,
                         int32_t size);
  // Shows a modal error alert with the text and returns when the user dismissed it.
  void (*ErrorAlert)(const char* text);
} HostADMBasicSuite2;

typedef struct HostADMBasicSuite10 {
  // Copies the string at the 1-based position of the plug-in's indexed string list listID,
  // zero-terminated and cut to size. A missing list or a position past its end gives "".
  void (*GetIndexString)(HostPluginRef plugin, int32_t listID, int32_t position, char* buffer,
                         int32_t size);
  // Shows a modal error alert with the text.
  void (*ErrorAlert)(const char* text);
  // Shows a modal message with the text.
  void (*MessageAlert)(const char* text);
  // Shows the about box with a title and a body text.
  void (*AboutBox)(HostPluginRef plugin, const char* title, const char* text);
} HostADMBasicSuite10;
#ifdef __cplusplus
}
#endif
