// `quorvane serve` in the `quorvane` executable: the web app is a program of its own,
// "quorvane-serve" beside this one, so that no other command loads the HTTP library and what it
// needs. It is the whole command line again with the web app linked in, and takes over this
// process with the same arguments.
#include "app/CommandErrors.h"
#include "app/ServeCommand.h"
#include "files/ExecutablePath.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace quorvane::host {

int serveFromCommandLine(const ServeRequest&, std::span<const char* const> arguments,
                         std::ostream& out, std::ostream& err) {
  const std::optional<std::filesystem::path> beside = besideExecutable(kServeProgram);
  if (!beside) {
    err << "quorvane: cannot find " << kServeProgram << ": the system does not tell where "
        << "quorvane runs from\n";
    return kExitFailure;
  }
  const std::string program = beside->string();
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (size_t i = 1; i < arguments.size(); ++i)
    argv.push_back(const_cast<char*>(arguments[i]));
  argv.push_back(nullptr);
  out.flush();
  err.flush();
  ::execv(program.c_str(), argv.data());
  err << "quorvane: cannot start the web app " << program << ": " << std::strerror(errno) << '\n';
  return kExitFailure;
}

} // namespace quorvane::host
