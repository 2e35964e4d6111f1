#include "plugins/PluginResources.h"

#include "plugins/HostError.h"
#include "plugins/ModuleResources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>

namespace quorvane::host {
namespace {

using nlohmann::json;

// Parameter records are small; a huge size is a broken resource, not a reason to allocate.
constexpr uint64_t kMaxRecordSize = 1 << 20;

[[noreturn]] void fail(const std::string& what, const std::string& why) {
  throw HostError(what + ": resources: " + why);
}

std::string text(const json& j, const char* key, const std::string& what) {
  if (!j.contains(key))
    return {};
  if (!j[key].is_string())
    fail(what, std::string("\"") + key + "\" must be a text");
  return j[key].get<std::string>();
}

int32_t int32(const json& j, const std::string& where, const std::string& what) {
  if (!j.is_number_integer() || j.get<int64_t>() < INT32_MIN || j.get<int64_t>() > INT32_MAX)
    fail(what, where + " must be a 32-bit integer");
  return static_cast<int32_t>(j.get<int64_t>());
}

int32_t numericKey(const std::string& key, const std::string& what) {
  size_t used = 0;
  long value = 0;
  try {
    value = std::stol(key, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != key.size() || value < INT32_MIN || value > INT32_MAX)
    fail(what, "resource ID \"" + key + "\" is not a number");
  return static_cast<int32_t>(value);
}

std::optional<double> finiteNumber(const json& field, const char* key, const std::string& where,
                                   const std::string& what) {
  if (!field.contains(key))
    return std::nullopt;
  if (!field[key].is_number() || !std::isfinite(field[key].get<double>()))
    fail(what, where + " \"" + key + "\" must be a finite number");
  return field[key].get<double>();
}

void readProperties(const json& doc, PluginResources& out, const std::string& what) {
  if (!doc.contains("properties"))
    return;
  if (!doc["properties"].is_array())
    fail(what, "\"properties\" must be a list");
  for (const json& p : doc["properties"]) {
    if (!p.is_object())
      fail(what, "each property must be an object");
    PluginProperty property{text(p, "vendor", what), text(p, "key", what), {}};
    if (p.contains("value")) {
      const json& v = p["value"];
      if (v.is_string())
        property.value = v.get<std::string>();
      else if (v.is_number_integer())
        property.value = std::to_string(v.get<int64_t>());
      else
        fail(what, "property \"" + property.key + "\" must have a text or integer value");
    }
    out.properties.push_back(std::move(property));
  }
}

void readStringLists(const json& doc, PluginResources& out, const std::string& what) {
  if (!doc.contains("stringLists"))
    return;
  if (!doc["stringLists"].is_object())
    fail(what, "\"stringLists\" must be an object");
  for (const auto& [key, list] : doc["stringLists"].items()) {
    if (!list.is_array() ||
        !std::all_of(list.begin(), list.end(), [](const json& s) { return s.is_string(); }))
      fail(what, "string list " + key + " must be a list of texts");
    out.stringLists[numericKey(key, what)] = list.get<std::vector<std::string>>();
  }
}

HostRect rect(const json& b, const std::string& where, const std::string& what) {
  if (!b.is_array() || b.size() != 4)
    fail(what, where + " must be four integers");
  return {int32(b[0], where, what), int32(b[1], where, what), int32(b[2], where, what),
          int32(b[3], where, what)};
}

DialogItemResource readDialogItem(const json& i, const std::string& where,
                                  const std::string& what) {
  if (!i.is_object() || !i.contains("id") || !i.contains("type") || !i["type"].is_string())
    fail(what, where + " needs an id and a type");
  DialogItemResource item;
  item.id = int32(i["id"], where + " id", what);
  const std::string type = i["type"].get<std::string>();
  const std::optional<ItemKind> kind = itemKindFromTypeName(type);
  if (!kind)
    fail(what, where + " has an unknown type \"" + type + "\"");
  item.kind = *kind;
  if (i.contains("bounds"))
    item.bounds = rect(i["bounds"], where + " bounds", what);
  item.text = text(i, "text", what);
  return item;
}

std::vector<DialogItemResource> readDialogItems(const json& d, const std::string& key,
                                                const std::string& what) {
  std::vector<DialogItemResource> items;
  if (!d.contains("items"))
    return items;
  if (!d["items"].is_array())
    fail(what, "dialog " + key + " items must be a list");
  for (const json& i : d["items"]) {
    DialogItemResource item = readDialogItem(i, "dialog " + key + " item", what);
    for (const DialogItemResource& other : items)
      if (other.id == item.id)
        fail(what, "dialog " + key + " has two items " + std::to_string(item.id));
    items.push_back(std::move(item));
  }
  return items;
}

void readDialogs(const json& doc, PluginResources& out, const std::string& what) {
  if (!doc.contains("dialogs"))
    return;
  if (!doc["dialogs"].is_object())
    fail(what, "\"dialogs\" must be an object");
  for (const auto& [key, d] : doc["dialogs"].items()) {
    if (!d.is_object())
      fail(what, "dialog " + key + " must be an object");
    DialogResource dialog{text(d, "caption", what), text(d, "font", what), 0, {}, {}};
    if (d.contains("fontSize"))
      dialog.fontSize = int32(d["fontSize"], "dialog " + key + " fontSize", what);
    if (d.contains("bounds"))
      dialog.bounds = rect(d["bounds"], "dialog " + key + " bounds", what);
    dialog.items = readDialogItems(d, key, what);
    out.dialogs[numericKey(key, what)] = std::move(dialog);
  }
}

void readVersion(const json& doc, PluginResources& out, const std::string& what) {
  if (!doc.contains("version"))
    return;
  const json& v = doc["version"];
  if (!v.is_object())
    fail(what, "\"version\" must be an object");
  out.version = {text(v, "fileVersion", what), text(v, "productVersion", what),
                 text(v, "description", what), text(v, "fileName", what),
                 text(v, "language", what),    0};
  if (v.contains("codePage"))
    out.version.codePage = int32(v["codePage"], "version codePage", what);
}

FieldType fieldType(const json& field, const std::string& where, const std::string& what) {
  const std::string type = field.contains("type") && field["type"].is_string()
                               ? field["type"].get<std::string>()
                               : std::string();
  if (type == "int")
    return FieldType::Int;
  if (type == "real")
    return FieldType::Real;
  if (type == "flag")
    return FieldType::Flag;
  fail(what, where + " \"type\" must be int, real or flag");
}

RecordField readField(const json& f, uint32_t blockSize, const std::string& what) {
  if (!f.is_object() || !f.contains("name") || !f["name"].is_string() ||
      f["name"].get<std::string>().empty())
    fail(what, "each parameter field needs a name");
  RecordField field;
  field.name = f["name"].get<std::string>();
  const std::string where = "parameter field " + field.name;
  if (!f.contains("offset") || !f["offset"].is_number_unsigned())
    fail(what, where + " needs an offset");
  const uint64_t offset = f["offset"].get<uint64_t>();
  if (offset > blockSize || blockSize - offset < 4)
    fail(what, where + " lies outside the block");
  // Fields are 32-bit words; the state file turns them word by word on big-endian hosts.
  if (offset % 4 != 0)
    fail(what, where + " has an offset that is not a multiple of 4");
  field.offset = static_cast<uint32_t>(offset);
  field.type = fieldType(f, where, what);
  field.defaultValue = finiteNumber(f, "default", where, what);
  if (f.contains("item"))
    field.item = int32(f["item"], where + " item", what);
  field.min = finiteNumber(f, "min", where, what);
  field.max = finiteNumber(f, "max", where, what);
  if (f.contains("maxIsSwatchCount")) {
    if (!f["maxIsSwatchCount"].is_boolean())
      fail(what, where + " maxIsSwatchCount must be true or false");
    field.maxIsSwatchCount = f["maxIsSwatchCount"].get<bool>();
  }
  if (f.contains("decimals"))
    field.decimals = int32(f["decimals"], where + " decimals", what);
  if (field.min && field.max && *field.min > *field.max)
    fail(what, where + " has a minimum above its maximum");
  return field;
}

void readFilterParameters(const json& doc, PluginResources& out, const std::string& what) {
  if (!doc.contains("filterParameters"))
    return;
  const json& p = doc["filterParameters"];
  if (!p.is_object() || !p.contains("size") || !p["size"].is_number_unsigned() ||
      p["size"].get<uint64_t>() > kMaxRecordSize)
    fail(what, "\"filterParameters\" needs a size of at most " + std::to_string(kMaxRecordSize) +
                   " bytes");
  RecordLayout layout;
  layout.size = static_cast<uint32_t>(p["size"].get<uint64_t>());
  if (p.contains("fields")) {
    if (!p["fields"].is_array())
      fail(what, "\"filterParameters\" fields must be a list");
    std::set<std::string> names;
    std::vector<bool> used(layout.size, false);
    for (const json& f : p["fields"]) {
      RecordField field = readField(f, layout.size, what);
      if (!names.insert(field.name).second)
        fail(what, "parameter field " + field.name + " appears twice");
      for (uint32_t b = field.offset; b < field.offset + 4; ++b) {
        if (used[b])
          fail(what, "parameter field " + field.name + " overlaps another field");
        used[b] = true;
      }
      layout.fields.push_back(std::move(field));
    }
  }
  out.filterParameters = std::move(layout);
}

std::optional<int32_t> roleItem(const json& roles, const char* key, const std::string& what) {
  if (!roles.contains(key))
    return std::nullopt;
  return int32(roles[key], std::string("\"filterDialogRoles\" ") + key, what);
}

void readFilterDialogRoles(const json& doc, PluginResources& out, const std::string& what) {
  if (!doc.contains("filterDialogRoles"))
    return;
  const json& r = doc["filterDialogRoles"];
  if (!r.is_object())
    fail(what, "\"filterDialogRoles\" must be an object");
  DialogRoles roles;
  roles.presets = roleItem(r, "presets", what);
  roles.tumble = roleItem(r, "tumble", what);
  roles.shuffle = roleItem(r, "shuffle", what);
  if (r.contains("pages")) {
    if (!r["pages"].is_array())
      fail(what, "\"filterDialogRoles\" pages must be a list");
    for (const json& page : r["pages"]) {
      if (!page.is_object() || !page.contains("button") || !page.contains("caption"))
        fail(what, "each page of \"filterDialogRoles\" needs a button and a caption");
      roles.pages.push_back({int32(page["button"], "a page's button", what),
                             int32(page["caption"], "a page's caption", what)});
    }
  }
  out.filterDialogRoles = std::move(roles);
}

} // namespace

const RecordField* RecordLayout::field(std::string_view name) const {
  for (const RecordField& f : fields)
    if (f.name == name)
      return &f;
  return nullptr;
}

std::optional<std::string> PluginResources::property(std::string_view key) const {
  for (const PluginProperty& p : properties)
    if (p.key == key)
      return p.value;
  return std::nullopt;
}

std::string PluginResources::indexString(int32_t listID, int32_t position) const {
  auto it = stringLists.find(listID);
  if (it == stringLists.end() || position < 1 || static_cast<size_t>(position) > it->second.size())
    return {};
  return it->second[static_cast<size_t>(position) - 1];
}

PluginResources parsePluginResources(std::string_view text, const std::string& what) {
  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded())
    fail(what, "not valid JSON");
  if (!doc.is_object())
    fail(what, "the document must be a JSON object");
  PluginResources out;
  readProperties(doc, out, what);
  readStringLists(doc, out, what);
  readDialogs(doc, out, what);
  readVersion(doc, out, what);
  readFilterParameters(doc, out, what);
  readFilterDialogRoles(doc, out, what);
  return out;
}

PluginResources readPluginResources(const std::filesystem::path& module) {
  return parsePluginResources(readResourceDocument(module), module.string());
}

} // namespace quorvane::host
