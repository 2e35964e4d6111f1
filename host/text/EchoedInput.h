// Input from outside (a script's line, a swatch's name, a plug-in's name from a file, a value
// typed on the command line) as it may appear in a one-line message: a terminal shows it as
// text and obeys none of it, and a huge token does not become a huge line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane::host {

// Characters of the input shown; the rest is cut off and an ellipsis "…" follows.
inline constexpr size_t kEchoedCharacters = 80;

// The input with control characters escaped (\n, \r, \t, other C0 controls and DEL as \xNN,
// C1 controls, line separators, bidirectional overrides and zero-width characters as \uNNNN),
// bytes that are not UTF-8 as \xNN, backslashes and double quotes as \\ and \", cut after
// kEchoedCharacters.
std::string escapedInput(std::string_view text);

// The same in double quotes.
std::string quotedInput(std::string_view text);

} // namespace quorvane::host
