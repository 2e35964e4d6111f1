// Shows a failing result code to the user as one error alert.
#pragma once

#include <chrono>

#include "hostapi/HostTypes.h"

// The string list whose (key, text) pairs give the alert texts.
inline constexpr int32_t kErrorStringList = 16050;

// True for codes that mean "nothing to tell the user", such as a cancelled dialog.
bool IsQuietError(HostErr error);

// The code as its four characters when it is above 0x4000, otherwise as a decimal number.
void FormatErrorCode(HostErr error, char* buffer, int size);

// The repeat rule and the alert, shared by the plug-in object and the entry point's fallback
// reporter. `lastError` and `lastTime` are the reporter's memory of the last alert shown.
void ShowErrorAlert(HostPluginRef pluginRef, HostErr error, HostErr& lastError,
                    std::chrono::steady_clock::time_point& lastTime, std::chrono::seconds interval,
                    bool suppressRepeats);
