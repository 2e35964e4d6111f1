// The test hook of failNextWriteAt (export/OutputFile.h), shared by the platforms' writers.
#pragma once

#include "export/OutputFile.h"

namespace quorvane::host {

// True once, for the step a test asked to fail; the writer then fails there as if the system
// had refused it with an I/O error.
bool writeFaultAt(WriteStep step);

} // namespace quorvane::host
