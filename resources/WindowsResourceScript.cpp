#include "WindowsResourceScript.h"

#include "hostapi/PluginResources.h"
#include "text/Utf16.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>

namespace {

using nlohmann::json;

[[noreturn]] void refuse(const std::string& why) {
  throw std::invalid_argument(why);
}

// The languages a version resource may name; Windows itself knows them all, but this runs on
// the build machine.
const std::map<std::string, uint16_t> kLanguages = {
    {"en-US", 0x0409}, {"en-GB", 0x0809}, {"de-DE", 0x0407}, {"fr-FR", 0x040C},
    {"it-IT", 0x0410}, {"es-ES", 0x0C0A}, {"ja-JP", 0x0411}, {"zh-CN", 0x0804},
};

uint32_t resourceID(const std::string& key, const std::string& what) {
  uint32_t id = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
  if (key.empty() || error != std::errc() || end != key.data() + key.size() || id > 0xFFFF)
    refuse(what + " " + key + ": a Windows resource ID is a number from 0 to 65535");
  return id;
}

// "1.2.3" as the four numbers of a version resource's fixed part; no text is 0.0.0.0.
std::string versionNumbers(const std::string& text, const char* what) {
  if (text.empty())
    return "0,0,0,0";
  std::string numbers;
  int count = 0;
  for (size_t at = 0; at <= text.size(); ++count) {
    const size_t dot = std::min(text.find('.', at), text.size());
    unsigned part = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + dot, part);
    if (count == 4 || dot == at || error != std::errc() || end != text.data() + dot ||
        part > 0xFFFF)
      refuse(std::string("version ") + what + " \"" + text +
             "\" is not up to four numbers from 0 to 65535");
    numbers += (count > 0 ? "," : "") + std::to_string(part);
    at = dot + 1;
  }
  for (; count < 4; ++count)
    numbers += ",0";
  return numbers;
}

std::string hex4(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
  return text;
}

std::string fileStatement(const std::string& path) {
  std::string quoted;
  for (char c : path)
    quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return "\"" + quoted + "\"";
}

void writeStringTable(const json& lists, std::ostream& out, json& tables) {
  std::map<uint32_t, std::string> strings; // string ID: text
  for (const auto& [key, list] : lists.items()) {
    if (!list.is_array())
      refuse("string list " + key + " must be a list of texts");
    const uint32_t first = resourceID(key, "string list");
    if (first + list.size() > 0x10000)
      refuse("string list " + key + " runs past string 65535");
    for (size_t position = 0; position < list.size(); ++position) {
      if (!list[position].is_string())
        refuse("string list " + key + " must be a list of texts");
      const auto id = static_cast<uint32_t>(first + position);
      if (!strings.emplace(id, list[position].get<std::string>()).second)
        refuse("string list " + key + " overlaps another list at string " + std::to_string(id));
    }
    tables[key] = list.size();
  }
  if (strings.empty())
    return;
  out << "STRINGTABLE\nBEGIN\n";
  for (const auto& [id, text] : strings)
    out << "  " << id << ", " << rcWideString(text) << "\n";
  out << "END\n\n";
}

void writeVersion(const json& version, std::ostream& out) {
  if (!version.is_object())
    refuse("\"version\" must be an object");
  auto text = [&](const char* key) {
    if (!version.contains(key))
      return std::string();
    if (!version[key].is_string())
      refuse(std::string("version \"") + key + "\" must be a text");
    return version[key].get<std::string>();
  };
  const std::string language = text("language");
  if (!version.contains("codePage") || !version["codePage"].is_number_unsigned() ||
      version["codePage"].get<uint64_t>() > 0xFFFF || language.empty())
    refuse("a Windows version resource needs a \"language\" and a \"codePage\" from 0 to 65535");
  const auto known = kLanguages.find(language);
  if (known == kLanguages.end())
    refuse("version language \"" + language + "\" is not one this generator knows");
  const auto codePage = version["codePage"].get<unsigned>();
  out << kHostVersionID << " VERSIONINFO\n"
      << "FILEVERSION " << versionNumbers(text("fileVersion"), "fileVersion") << "\n"
      << "PRODUCTVERSION " << versionNumbers(text("productVersion"), "productVersion") << "\n"
      << "FILEFLAGSMASK 0x3F\nFILEFLAGS 0\n"
      << "FILEOS 0x40004\n" // Windows NT, 32-bit calls
      << "FILETYPE 0x2\n"   // a DLL
      << "FILESUBTYPE 0\nBEGIN\n"
      << "  BLOCK \"StringFileInfo\"\n  BEGIN\n"
      << "    BLOCK \"" << hex4(known->second) << hex4(codePage) << "\"\n    BEGIN\n";
  const std::pair<const char*, const char*> values[] = {{"description", "FileDescription"},
                                                        {"fileVersion", "FileVersion"},
                                                        {"fileName", "OriginalFilename"},
                                                        {"productVersion", "ProductVersion"}};
  for (const auto& [key, name] : values)
    if (version.contains(key))
      out << "      VALUE \"" << name << "\", " << rcWideString(text(key)) << "\n";
  out << "    END\n  END\n"
      << "  BLOCK \"VarFileInfo\"\n  BEGIN\n"
      << "    VALUE \"Translation\", 0x" << hex4(known->second) << ", " << codePage << "\n"
      << "  END\nEND\n";
}

} // namespace

std::string rcWideString(const std::string& utf8) {
  const std::optional<std::u16string> units = quorvane::host::utf16FromUtf8(utf8);
  if (!units)
    refuse("a text is not UTF-8");
  std::string out = "L\"";
  for (const char16_t unit : *units) {
    if (unit == u'"')
      out += "\"\"";
    else if (unit == u'\\')
      out += "\\\\";
    else if (unit >= 0x20 && unit < 0x7F)
      out += static_cast<char>(unit);
    else
      out += "\\x" + hex4(unit); // windres takes exactly four digits: a digit after it is text
  }
  return out + "\"";
}

WindowsResources windowsResourceScript(const json& document, const std::string& filesBase,
                                       const std::string& origin) {
  if (!document.is_object())
    refuse("the document must be a JSON object");
  WindowsResources result;
  std::ostringstream out;
  out << "// Generated by ResourceGen from " << origin << "; do not edit.\n"
      << "LANGUAGE 0, 0\n\n";

  json properties = document;
  properties.erase("stringLists");
  properties.erase("dialogs");
  properties.erase("version");
  std::ostringstream strings;
  if (document.contains("stringLists")) {
    if (!document["stringLists"].is_object())
      refuse("\"stringLists\" must be an object");
    json tables = json::object();
    writeStringTable(document["stringLists"], strings, tables);
    properties[kHostStringTablesKey] = tables;
  }
  const std::string propertiesFile =
      filesBase + "." kHostPropertyListType "-" + std::to_string(kHostPropertyListID) + ".json";
  result.files.push_back({propertiesFile, properties.dump()});
  out << kHostPropertyListID << " " kHostPropertyListType " " << fileStatement(propertiesFile)
      << "\n";

  if (document.contains("dialogs")) {
    if (!document["dialogs"].is_object())
      refuse("\"dialogs\" must be an object");
    for (const auto& [key, dialog] : document["dialogs"].items()) {
      const uint32_t id = resourceID(key, "dialog");
      const std::string file = filesBase + "." kHostDialogType "-" + std::to_string(id) + ".json";
      result.files.push_back({file, dialog.dump()});
      out << id << " " kHostDialogType " " << fileStatement(file) << "\n";
    }
  }
  out << "\n" << strings.str();
  if (document.contains("version"))
    writeVersion(document["version"], out);
  result.script = out.str();
  return result;
}
