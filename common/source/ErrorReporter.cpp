/*
 * Turns a failing result code into a single error alert. A zero or quiet code shows nothing, and
 * with suppression on, the same code again within the interval is dropped. The text is the
 * matching entry from the error string list's key and text pairs, shown through the held basic
 * suite or one acquired for this alert. The code, as four characters or as a decimal number,
 * replaces %s in that text.
 */
#include "ErrorReporter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "BaseSuites.h"

namespace {

// IsQuietError checks a code against each entry here in turn, and a listed code is never shown.
constexpr HostErr kQuietErrors[] = {
    HOST_FOURCC('F', 'M', 'T', '?'),
    HOST_FOURCC('R', 'F', 'S', 'E'),
    HOST_FOURCC('A', 'F', 'T', 'R'),
    HOST_FOURCC('V', 'A', 'L', 'D'),
    HOST_FOURCC('M', 'O', 'O', 'T'),
    HOST_FOURCC('T', 'R', 'S', 'H'),
    HOST_FOURCC('C', 'H', 'E', 'K'),
    HOST_FOURCC('C', 'H', 'I', 'T'),
    HOST_FOURCC('T', 'L', 'T', 'K'),
    HOST_FOURCC('p', 'F', 'l', 's'),
    HOST_FOURCC('S', '!', 'F', 'd'),
    HOST_FOURCC('!', 'A', 'c', 'q'),
    HOST_FOURCC('d', 's', 'R', 'P'),
    HOST_FOURCC('s', 'k', 'p', 'E'),
    HOST_FOURCC('D', 'O', 'N', 'E'),
    HOST_FOURCC('S', 'T', 'O', 'P'),
    361,
};

// The suite that can read the string list and show the alert: the held version 10, or
// version 2 acquired for this one alert.
class AlertSuite {
public:
  AlertSuite() {
    if (sADMBasic != nullptr) {
      fGetIndexString = sADMBasic->GetIndexString;
      fErrorAlert = sADMBasic->ErrorAlert;
    } else if (sSPBasic != nullptr) {
      const void* suite = nullptr;
      // Version 2 is tried only when the held suite is absent, and fAcquired records that it must
      // be released.
      if (sSPBasic->AcquireSuite(kHostADMBasicSuite, kHostADMBasicSuiteVersion2, &suite) ==
              kHostNoErr &&
          suite != nullptr) {
        fAcquired = true;
        const auto* basic2 = static_cast<const HostADMBasicSuite2*>(suite);
        fGetIndexString = basic2->GetIndexString;
        fErrorAlert = basic2->ErrorAlert;
      }
    }
  }
  ~AlertSuite() {
    if (fAcquired) {
      sSPBasic->ReleaseSuite(kHostADMBasicSuite, kHostADMBasicSuiteVersion2);
    }
  }
  AlertSuite(const AlertSuite&) = delete;
  AlertSuite& operator=(const AlertSuite&) = delete;

  bool Usable() const { return fGetIndexString != nullptr && fErrorAlert != nullptr; }
  void (*fGetIndexString)(HostPluginRef, int32_t, int32_t, char*, int32_t) = nullptr;
  void (*fErrorAlert)(const char*) = nullptr;

private:
  bool fAcquired = false;
};

bool KeyMatches(const char* key, HostErr error) {
  // A key beginning with a digit or '-' is a decimal code, so "361" matches 361. Any other key is
  // packed as four characters with the first in the top byte, and characters after the fourth are
  // ignored.
  if ((key[0] >= '0' && key[0] <= '9') || key[0] == '-') {
    return std::strtol(key, nullptr, 10) == error;
  }
  HostErr code = 0;
  for (int i = 0; i < 4; ++i) {
    code = static_cast<HostErr>((static_cast<uint32_t>(code) << 8) |
                                static_cast<unsigned char>(key[i]));
    if (key[i] == '\0') {
      return false; // shorter than four characters
    }
  }
  return code == error;
}

// The first matching key's text; the list's last text when no key matches; "" for an empty list.
std::string LookUpText(const AlertSuite& alert, HostPluginRef pluginRef, HostErr error) {
  char key[256];
  char text[256];
  std::string lastText;
  // Keys sit at the odd positions 1, 3, 5 with each text right after its key, and the first empty
  // key ends the search.
  for (int32_t position = 1;; position += 2) {
    alert.fGetIndexString(pluginRef, kErrorStringList, position, key, sizeof key);
    if (key[0] == '\0') {
      return lastText;
    }
    alert.fGetIndexString(pluginRef, kErrorStringList, position + 1, text, sizeof text);
    if (KeyMatches(key, error)) {
      return text;
    }
    // This is kept so that a code with no matching key falls back to the last pair's text.
    lastText = text;
  }
}

// The list's text is a format with one string argument. Only "%s" and "%%" are expanded, so a
// text can never make the formatter read arguments that are not there.
std::string FormatAlert(const std::string& format, const char* argument) {
  std::string result;
  for (std::size_t i = 0; i < format.size(); ++i) {
    // A lone '%' at the end, or before any other character, is copied unchanged.
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      result += argument;
      ++i;
    } else if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') {
      result += '%';
      ++i;
    } else {
      result += format[i];
    }
  }
  return result;
}

} // namespace

bool IsQuietError(HostErr error) {
  for (const HostErr quiet : kQuietErrors) {
    if (error == quiet) {
      return true;
    }
  }
  return false;
}

void FormatErrorCode(HostErr error, char* buffer, int size) {
  // Values up to 0x4000, and any negative value, print in decimal, so -108 gives "-108".
  if (error > 0x4000) {
    const auto code = static_cast<uint32_t>(error);
    std::snprintf(buffer, static_cast<std::size_t>(size), "%c%c%c%c", static_cast<char>(code >> 24),
                  static_cast<char>(code >> 16), static_cast<char>(code >> 8),
                  static_cast<char>(code));
  } else {
    std::snprintf(buffer, static_cast<std::size_t>(size), "%d", error);
  }
}

void ShowErrorAlert(HostPluginRef pluginRef, HostErr error, HostErr& lastError,
                    std::chrono::steady_clock::time_point& lastTime, std::chrono::seconds interval,
                    bool suppressRepeats) {
  if (error == kHostNoErr || IsQuietError(error)) {
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  // Only an identical code inside the interval is dropped; a different code in between replaces
  // the memory, so A, B, A shows all three.
  if (suppressRepeats && error == lastError && now - lastTime < interval) {
    return;
  }
  // The memory is updated before the suite and the text are checked, so a code that ends up
  // showing nothing still starts a new interval.
  lastError = error;
  lastTime = now;

  const AlertSuite alert;
  if (!alert.Usable()) {
    return;
  }
  const std::string format = LookUpText(alert, pluginRef, error);
  // An empty list, or a match whose text is empty, shows no alert.
  if (format.empty()) {
    return;
  }
  char code[16];
  FormatErrorCode(error, code, sizeof code);
  alert.fErrorAlert(FormatAlert(format, code).c_str());
}
