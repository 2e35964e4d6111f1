/*
 * Rebuilds a module's resource document on Windows without running any of its code. The module is
 * mapped as a data file, and its property-list resource is parsed as the JSON base. String-list
 * requests under kHostStringTablesKey are replaced by a "stringLists" object holding the actual
 * strings. Each dialog resource is parsed and stored under "dialogs" by its numeric ID, and a
 * version resource, when present, adds a "version" object. Every failure throws HostError naming
 * the file.
 */
#include "plugins/ModuleResources.h"

#include "files/WindowsError.h"
#include "hostapi/PluginResources.h"
#include "plugins/HostError.h"
#include "plugins/WindowsResourceData.h"
#include "text/WideText.h"

#include <nlohmann/json.hpp>
#include <windows.h>

#include <map>
#include <optional>
#include <span>
#include <vector>

namespace quorvane::host {
namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::string& what, const std::string& why) {
  throw HostError(what + ": " + why);
}

// The module mapped as data: its resources can be read, none of its code runs.
class ResourceImage {
public:
  ResourceImage(const std::filesystem::path& file, const std::string& what) {
    DWORD previousMode = 0;
    ::SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previousMode);
    module_ = ::LoadLibraryExW(file.c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    // The load's error is read before the mode is restored, so that the restoring call cannot
    // replace it.
    const DWORD error = ::GetLastError();
    ::SetThreadErrorMode(previousMode, nullptr);
    // A file that is not a Windows image gets its own message; any other failure carries the
    // system's error text.
    if (!module_ && error == ERROR_BAD_EXE_FORMAT)
      fail(what, "not a Windows module");
    if (!module_)
      fail(what, "cannot read the module: " + windowsErrorText(error));
  }
  ~ResourceImage() { ::FreeLibrary(module_); }
  ResourceImage(const ResourceImage&) = delete;
  ResourceImage& operator=(const ResourceImage&) = delete;

  // The bytes of a resource of any language; none when there is no such resource.
  std::optional<std::span<const unsigned char>> find(const wchar_t* name,
                                                     const wchar_t* type) const {
    HRSRC found = ::FindResourceW(module_, name, type);
    // Resource data stays mapped with the module, so the returned span is valid only while this
    // ResourceImage lives.
    HGLOBAL loaded = found ? ::LoadResource(module_, found) : nullptr;
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    if (!bytes)
      return std::nullopt;
    return std::span(static_cast<const unsigned char*>(bytes), ::SizeofResource(module_, found));
  }

  // The numeric names of the resources of a type.
  std::vector<uint16_t> ids(const wchar_t* type) const {
    std::vector<uint16_t> found;
    ::EnumResourceNamesW(module_, type, &addID, reinterpret_cast<LONG_PTR>(&found));
    return found;
  }

private:
  static BOOL CALLBACK addID(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR list) {
    // Resources named by a string rather than a number are skipped; returning TRUE keeps the
    // enumeration going.
    if (IS_INTRESOURCE(name))
      reinterpret_cast<std::vector<uint16_t>*>(list)->push_back(
          static_cast<uint16_t>(reinterpret_cast<ULONG_PTR>(name)));
    return TRUE;
  }

  HMODULE module_ = nullptr;
};

json parseJson(std::span<const unsigned char> bytes, const std::string& what,
               const std::string& which) {
  // Parsing without exceptions: malformed input gives a discarded value, which is reported the
  // same way as a non-object.
  json parsed = json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object())
    fail(what, "resources: " + which + " is not a JSON object");
  return parsed;
}

// The string table's strings by ID, read block by block as the lists ask for them.
class StringTable {
public:
  StringTable(const ResourceImage& image, const std::string& what) : image_(image), what_(what) {}

  // Each block is decoded once and then cached. A block that is missing caches sixteen empty
  // strings, so an ID absent from the table reads as an empty string.
  std::string at(uint16_t id) {
    const uint16_t block = stringBlockOf(id);
    auto it = blocks_.find(block);
    if (it == blocks_.end()) {
      std::array<std::string, 16> strings;
      if (auto bytes = image_.find(MAKEINTRESOURCEW(block), RT_STRING))
        strings = decodeStringBlock(*bytes, what_);
      it = blocks_.emplace(block, std::move(strings)).first;
    }
    return it->second[stringIndexOf(id)];
  }

private:
  const ResourceImage& image_;
  std::string what_;
  std::map<uint16_t, std::array<std::string, 16>> blocks_;
};

// tables maps a first string ID, written as decimal text, to a count: {"100": 3} becomes "100":
// [string 100, string 101, string 102].
json stringLists(const ResourceImage& image, const json& tables, const std::string& what) {
  if (!tables.is_object())
    fail(what, "resources: \"" kHostStringTablesKey "\" must be an object");
  StringTable table(image, what);
  json lists = json::object();
  for (const auto& [key, count] : tables.items()) {
    unsigned long first = 0;
    try {
      first = std::stoul(key);
    } catch (const std::exception&) {
      fail(what, "resources: string list \"" + key + "\" is not a number");
    }
    // Checking the sum against 0x10000 keeps the last ID, first + count - 1, inside the 16-bit IDs
    // cast below: a list at 65535 with count 1 passes, with count 2 it fails.
    if (!count.is_number_unsigned() || first + count.get<uint64_t>() > 0x10000)
      fail(what, "resources: string list " + key + " does not fit the string table");
    json list = json::array();
    for (uint64_t position = 0; position < count.get<uint64_t>(); ++position)
      list.push_back(table.at(static_cast<uint16_t>(first + position)));
    lists[key] = std::move(list);
  }
  return lists;
}

std::string localeName(uint16_t language) {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  // Falls back to the decimal language ID when Windows knows no locale name for it.
  if (::LCIDToLocaleName(MAKELCID(language, SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) > 0)
    return utf8FromWide(name);
  return std::to_string(language);
}

std::optional<json> version(const ResourceImage& image, const std::string& what) {
  const auto bytes = image.find(MAKEINTRESOURCEW(kHostVersionID), RT_VERSION);
  if (!bytes)
    return std::nullopt;
  const std::optional<VersionStrings> found = decodeVersionInfo(*bytes, what);
  if (!found)
    return std::nullopt;
  json v = {{"language", localeName(found->language)}, {"codePage", found->codePage}};
  // Maps the version block's standard string names to the document's keys; a name the module lacks
  // adds no key.
  const std::pair<const char*, const char*> names[] = {{"FileVersion", "fileVersion"},
                                                       {"ProductVersion", "productVersion"},
                                                       {"FileDescription", "description"},
                                                       {"OriginalFilename", "fileName"}};
  for (const auto& [name, key] : names)
    if (auto it = found->strings.find(name); it != found->strings.end())
      v[key] = it->second;
  return v;
}

} // namespace

std::string readResourceDocument(const std::filesystem::path& module) {
  const std::string what = module.string();
  const ResourceImage image(module, what);
  const auto properties =
      image.find(MAKEINTRESOURCEW(kHostPropertyListID), L"" kHostPropertyListType);
  if (!properties)
    fail(what, "no property list " + std::to_string(kHostPropertyListID));
  json document = parseJson(*properties, what, "the property list");
  if (document.contains(kHostStringTablesKey)) {
    // The resolved lists take the place of the table requests, and the original key is removed so
    // the document carries only the lists.
    document["stringLists"] = stringLists(image, document[kHostStringTablesKey], what);
    document.erase(kHostStringTablesKey);
  }
  // Every dialog resource with a numeric ID becomes an entry; one that is listed but cannot be
  // read fails the whole document.
  for (const uint16_t id : image.ids(L"" kHostDialogType)) {
    const std::string name = "dialog " + std::to_string(id);
    const auto dialog = image.find(MAKEINTRESOURCEW(id), L"" kHostDialogType);
    if (!dialog)
      fail(what, "resources: cannot read " + name);
    document["dialogs"][std::to_string(id)] = parseJson(*dialog, what, name);
  }
  if (std::optional<json> v = version(image, what))
    document["version"] = std::move(*v);
  return document.dump();
}

} // namespace quorvane::host
