// The `quorvane` command line: parses the arguments and runs the command. Usage errors give one
// line on `err` and exit status 2; --help writes to `out`.
#pragma once

#include <ostream>

namespace quorvane::host {

int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

} // namespace quorvane::host
