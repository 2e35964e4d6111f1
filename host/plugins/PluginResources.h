// A plug-in module's resources, as read from the JSON document in its resource section
// (hostapi/PluginResources.h describes the format).
#pragma once

#include "dialogs/ItemKind.h"
#include "hostapi/HostTypes.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::host {

struct PluginProperty {
  std::string vendor;
  std::string key;
  std::string value; // numbers as their decimal text
};

// An item the host makes before the dialog's init procedure runs.
struct DialogItemResource {
  int32_t id = 0;
  ItemKind kind = ItemKind::TextPushButton;
  HostRect bounds{}; // pixels in the dialog's own coordinates
  std::string text;
};

struct DialogResource {
  std::string caption;
  std::string font;
  int32_t fontSize = 0;
  HostRect bounds{}; // dialog units
  std::vector<DialogItemResource> items;
};

struct VersionResource {
  std::string fileVersion;
  std::string productVersion;
  std::string description;
  std::string fileName;
  std::string language;
  int32_t codePage = 0;
};

enum class FieldType { Int, Real, Flag };

struct RecordField {
  std::string name;
  uint32_t offset = 0;
  FieldType type = FieldType::Int;
  std::optional<double> defaultValue;
  std::optional<int32_t> item;
  std::optional<double> min;
  std::optional<double> max;
  bool maxIsSwatchCount = false;
  int32_t decimals = 0;
};

// Layout of a filter's parameter block; every field is four bytes. A module that publishes no
// layout has an empty one (size 0).
struct RecordLayout {
  uint32_t size = 0;
  std::vector<RecordField> fields;

  bool empty() const { return size == 0; }

  const RecordField* field(std::string_view name) const;
};

// The roles of the items in a filter's parameters dialog, so that a host can press its buttons
// without knowing the plug-in. A role the plug-in does not publish is absent.
struct PageRole {
  int32_t button = 0;  // shows the page
  int32_t caption = 0; // the page's caption, in the emphasised font while the page is shown
};
struct DialogRoles {
  std::optional<int32_t> presets; // the presets popup
  std::optional<int32_t> tumble;
  std::optional<int32_t> shuffle;
  std::vector<PageRole> pages; // in page order
};

struct PluginResources {
  std::vector<PluginProperty> properties;
  std::map<int32_t, std::vector<std::string>> stringLists;
  std::map<int32_t, DialogResource> dialogs;
  VersionResource version;
  RecordLayout filterParameters;
  DialogRoles filterDialogRoles;

  // The value of the first property with that key, of any vendor.
  std::optional<std::string> property(std::string_view key) const;
  // The string at the 1-based position of a list; "" when the list or position is missing.
  std::string indexString(int32_t listID, int32_t position) const;
};

// Parses the resource document. Throws HostError with `what` and the reason for malformed JSON,
// wrong types, dialog items of an unknown type or with a repeated ID, and record layouts whose
// fields overlap, leave the block or repeat a name, and dialog roles that are not item IDs.
PluginResources parsePluginResources(const std::string& json, const std::string& what);

// Reads and parses the resources of a module file.
PluginResources readPluginResources(const std::filesystem::path& module);

} // namespace quorvane::host
