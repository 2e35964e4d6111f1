// The ELF form of a module's resources: a C++ source that puts the document, zero-terminated,
// into the module's resource section.
#pragma once

#include <string>

// `origin` names the document's source in the generated file's heading.
std::string elfResourceSource(const std::string& document, const std::string& origin);
