// The Windows form of a module's resources (hostapi/PluginResources.h): a resource script for
// windres and the JSON files it names, the property list's and each dialog's.
#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

struct WindowsResourceFile {
  std::string path;
  std::string bytes;
};

struct WindowsResources {
  std::string script;                     // the .rc text
  std::vector<WindowsResourceFile> files; // the files the script names
};

// The script for `document`, its files named `filesBase` + ".<type>-<id>.json". Throws
// std::invalid_argument for what the Windows form cannot hold: string lists beyond the string
// table's 16-bit IDs or overlapping in it, a version text that is not up to four numbers from
// 0 to 65535, a version without its language and code page, or a language it does not know.
WindowsResources windowsResourceScript(const nlohmann::json& document, const std::string& filesBase,
                                       const std::string& origin);

// The script's form of a text: a wide string literal whose characters other than printable
// ASCII are escaped as UTF-16 code units, so windres reads it the same in any code page.
std::string rcWideString(const std::string& utf8);
