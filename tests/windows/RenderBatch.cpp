// Runs many `quorvane` command lines in one process, for the 32-bit Windows comparison: there a
// process costs seconds to start (32-bit Wine under qemu-i386), the renders themselves little.
// Each line of the batch file is one command line without the program's name, its arguments
// separated by tabs, in UTF-8; it runs through the same runCommandLine as quorvane.exe. Prints
// one line per command that fails and exits 1 if any did.
//
//   RenderBatch.exe BATCH.txt
#include "app/CommandLine.h"
#include "files/InputFile.h"
#include "text/WideText.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

int wmain(int argc, wchar_t** argv) {
  using namespace quorvane::host;
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  if (argc != 2) {
    std::cerr << "usage: RenderBatch BATCH.txt\n";
    return 2;
  }
  std::string batch;
  try {
    batch = readInputFile(std::filesystem::path(argv[1]), 16 << 20);
  } catch (const InputFileError& e) {
    std::cerr << "RenderBatch: " << utf8FromWide(argv[1]) << ": " << e.what() << '\n';
    return 2;
  }
  std::istringstream lines(batch);
  int commands = 0, failures = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty())
      continue;
    std::vector<std::string> arguments = {"quorvane"};
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');)
      arguments.push_back(field);
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments)
      pointers.push_back(argument.c_str());
    ++commands;
    const int status =
        runCommandLine(static_cast<int>(pointers.size()), pointers.data(), std::cout, std::cerr);
    if (status != 0) {
      ++failures;
      std::cerr << "RenderBatch: exit status " << status << ": " << line << '\n';
    }
  }
  std::cout << "RenderBatch: " << commands << " command lines, " << failures << " failed\n";
  return failures == 0 ? 0 : 1;
}
