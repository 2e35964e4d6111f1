// The `quorvane` executable; the work lives in the host library.
#include "app/CommandLine.h"

#include <iostream>

int main(int argc, char** argv) {
  return quorvane::host::runCommandLine(argc, argv, std::cout, std::cerr);
}
