// A --dialog-script file: any text. Every line with words outside a comment must give exactly
// one action or one error, and what is read must be within the script language's ranges.
#include "FuzzSupport.h"

#include "dialogs/DialogScript.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

using namespace quorvane;

namespace {

// Lines that hold anything but blanks before a '#'.
size_t linesWithWords(std::string_view text) {
  size_t count = 0;
  while (!text.empty()) {
    // Splitting on '\n' only: "a\nb" counts 2 lines, and "a\n" counts 1, because the trailing
    // newline leaves an empty text that ends the loop.
    const size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    // With no '#', find returns npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    // Only these blanks are skipped, so a line holding just "\r" from CRLF text counts as empty.
    if (line.find_first_not_of(" \t\r\v") != std::string_view::npos)
      ++count;
  }
  return count;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  // substr clamps to the text's length, so a text shorter than the prefix simply compares unequal.
  return text.substr(0, prefix.size()) == prefix;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // No try here: every problem must come back in errors, so a throw ends the run as a crash.
  const host::DialogScript script = host::parseDialogScript(text, "fuzz.qvs");
  // Each line with words must give exactly one action or one error.
  fuzz::expect(script.actions.size() + script.errors.size() == linesWithWords(text),
               "a line gave no action and no error, or more than one");
  fuzz::expect(startsWith(script.endWhere, "fuzz.qvs:"), "the script's end names no line");
  for (const std::string& error : script.errors)
    fuzz::expect(startsWith(error, "fuzz.qvs:"), "an error without its file and line");
  for (const host::ScriptAction& action : script.actions) {
    fuzz::expect(startsWith(action.where, "fuzz.qvs:"), "an action without its file and line");
    switch (action.kind) {
    case host::ScriptAction::Kind::Choose:
      // entry is unsigned, so only the upper bound needs checking.
      fuzz::expect(action.entry <= size_t{std::numeric_limits<int32_t>::max()},
                   "an entry index beyond what a popup can hold");
      break;
    case host::ScriptAction::Kind::Set:
      fuzz::expect(std::isfinite(action.value), "a value that is not finite");
      // A whole-number value must have no fraction: 3.0 passes, 3.5 fails.
      fuzz::expect(!action.wholeNumber || action.value == std::trunc(action.value),
                   "a whole number with a fraction");
      break;
    default:
      break;
    }
  }
  return 0;
}
