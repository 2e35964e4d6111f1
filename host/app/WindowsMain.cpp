// The `quorvane.exe` entry point: the command line arrives in UTF-16 and is handed on in UTF-8,
// the host's text everywhere. Standard output and error take bytes as they are (no \r added),
// so that what is written is the same as on Linux; a console shows them as UTF-8.
#include "app/CommandLine.h"
#include "text/WideText.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int wmain(int argc, wchar_t** argv) {
  ::SetConsoleOutputCP(CP_UTF8);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i)
    arguments.push_back(quorvane::host::utf8FromWide(argv[i]));
  std::vector<const char*> pointers;
  for (const std::string& argument : arguments)
    pointers.push_back(argument.c_str());
  return quorvane::host::runCommandLine(argc, pointers.data(), std::cout, std::cerr);
}
