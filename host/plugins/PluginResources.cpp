/*
 * Turns the JSON resource document of a plug-in module into PluginResources: properties, numbered
 * string lists, numbered dialogs with their items, version details, the parameter record layout
 * and the roles of dialog items. parsePluginResources first refuses text that is not UTF-8 or
 * holds a zero byte, then parses it with RapidJSON. Each read function then handles one top-level
 * key, skipping it when absent. Any wrong type, duplicate or bad layout throws HostError through
 * fail, so a caller gets either the whole result or an exception. The member functions at the end
 * look things up in the finished structures.
 */
#include "plugins/PluginResources.h"

#include "plugins/HostError.h"
#include "plugins/ModuleResources.h"
#include "suites/TextCopy.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace quorvane::host {
namespace {

// RapidJSON, not the host's nlohmann: every command reads these resources at start-up, and its
// parse is a small part of the cost of a DOM of maps.
using json = rapidjson::Value;

// Parameter records are small; a huge size is a broken resource, not a reason to allocate.
constexpr uint64_t kMaxRecordSize = 1 << 20;

// Every message takes the form "<what>: resources: <why>". The function never returns, so callers
// may treat the code after a fail call as unreachable.
[[noreturn]] void fail(const std::string& what, const std::string& why) {
  throw HostError(what + ": resources: " + why);
}

// The member, or null; a key that appears twice counts by its first appearance.
const json* member(const json& object, const char* key) {
  const auto found = object.FindMember(key);
  return found == object.MemberEnd() ? nullptr : &found->value;
}

// Built from the stored length rather than read up to a terminator.
std::string string(const json& j) {
  return {j.GetString(), j.GetStringLength()};
}

// An absent key gives the same empty text as an empty string; a key that is present with a value
// that is not a string fails.
std::string text(const json& j, const char* key, const std::string& what) {
  const json* value = member(j, key);
  if (!value)
    return {};
  if (!value->IsString())
    fail(what, std::string("\"") + key + "\" must be a text");
  return string(*value);
}

// `where` and `part` name the value in an error; joined only then, as most values are fine.
int32_t int32(const json& j, const std::string& where, const std::string& what,
              std::string_view part = {}) {
  // IsInt holds only for integers that fit in 32 bits, so 2147483648 or 1.5 fail. An example
  // message is "dialog 5 item" + " id" + " must be a 32-bit integer".
  if (!j.IsInt())
    fail(what, where + std::string(part) + " must be a 32-bit integer");
  return j.GetInt();
}

// The whole key must be consumed: "12" gives 12, while "12a" stops after 2 of its 3 characters and
// fails. A value that is not a number, or is out of the range of long, throws and is caught as
// failing. Distinct spellings can give the same number, as "7" and "07" both give 7.
int32_t numericKey(const json& name, const std::string& what) {
  const std::string key = string(name);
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
  const json* value = member(field, key);
  if (!value)
    return std::nullopt;
  // IsNumber also accepts integers, which GetDouble converts.
  if (!value->IsNumber() || !std::isfinite(value->GetDouble()))
    fail(what, where + " \"" + key + "\" must be a finite number");
  return value->GetDouble();
}

void readProperties(const json& doc, PluginResources& out, const std::string& what) {
  const json* properties = member(doc, "properties");
  if (!properties)
    return;
  if (!properties->IsArray())
    fail(what, "\"properties\" must be a list");
  // A missing vendor or key becomes empty text, and a missing value leaves the value empty.
  for (const json& p : properties->GetArray()) {
    if (!p.IsObject())
      fail(what, "each property must be an object");
    PluginProperty property{text(p, "vendor", what), text(p, "key", what), {}};
    if (const json* v = member(p, "value")) {
      if (v->IsString())
        property.value = string(*v);
      else if (v->IsInt64())
        property.value = std::to_string(v->GetInt64());
      else if (v->IsUint64())
        property.value = std::to_string(v->GetUint64());
      else
        fail(what, "property \"" + property.key + "\" must have a text or integer value");
    }
    out.properties.push_back(std::move(property));
  }
}

void readStringLists(const json& doc, PluginResources& out, const std::string& what) {
  const json* lists = member(doc, "stringLists");
  if (!lists)
    return;
  if (!lists->IsObject())
    fail(what, "\"stringLists\" must be an object");
  for (const auto& [key, list] : lists->GetObject()) {
    // Every element is checked to be a string before any is copied, so a list is taken whole or
    // the parse fails.
    if (!list.IsArray() ||
        !std::all_of(list.Begin(), list.End(), [](const json& s) { return s.IsString(); }))
      fail(what, "string list " + string(key) + " must be a list of texts");
    std::vector<std::string> texts;
    texts.reserve(list.Size());
    for (const json& s : list.GetArray())
      texts.push_back(string(s));
    // The key is checked after the list. Keys that give the same number, such as "7" and "07",
    // overwrite one another, and the last one read wins.
    out.stringLists[numericKey(key, what)] = std::move(texts);
  }
}

HostRect rect(const json& b, const std::string& where, const std::string& what,
              std::string_view part) {
  if (!b.IsArray() || b.Size() != 4)
    fail(what, where + std::string(part) + " must be four integers");
  return {int32(b[0], where, what, part), int32(b[1], where, what, part),
          int32(b[2], where, what, part), int32(b[3], where, what, part)};
}

DialogItemResource readDialogItem(const json& i, const std::string& where,
                                  const std::string& what) {
  // A non-object item has no members to read, so it fails with the same "needs an id and a type"
  // message.
  const json* id = i.IsObject() ? member(i, "id") : nullptr;
  const json* type = i.IsObject() ? member(i, "type") : nullptr;
  if (!id || !type || !type->IsString())
    fail(what, where + " needs an id and a type");
  DialogItemResource item;
  item.id = int32(*id, where, what, " id");
  const std::optional<ItemKind> kind = itemKindFromTypeName(string(*type));
  if (!kind)
    fail(what, where + " has an unknown type \"" + string(*type) + "\"");
  item.kind = *kind;
  // Without "bounds" the item keeps the all-zero rectangle.
  if (const json* bounds = member(i, "bounds"))
    item.bounds = rect(*bounds, where, what, " bounds");
  item.text = text(i, "text", what);
  return item;
}

std::vector<DialogItemResource> readDialogItems(const json& d, const std::string& key,
                                                const std::string& what) {
  std::vector<DialogItemResource> items;
  const json* list = member(d, "items");
  if (!list)
    return items;
  if (!list->IsArray())
    fail(what, "dialog " + key + " items must be a list");
  const std::string where = "dialog " + key + " item";
  for (const json& i : list->GetArray()) {
    DialogItemResource item = readDialogItem(i, where, what);
    // IDs must be unique within one dialog only; the same ID may appear in different dialogs.
    for (const DialogItemResource& other : items)
      if (other.id == item.id)
        fail(what, "dialog " + key + " has two items " + std::to_string(item.id));
    items.push_back(std::move(item));
  }
  return items;
}

void readDialogs(const json& doc, PluginResources& out, const std::string& what) {
  const json* dialogs = member(doc, "dialogs");
  if (!dialogs)
    return;
  if (!dialogs->IsObject())
    fail(what, "\"dialogs\" must be an object");
  for (const auto& [name, d] : dialogs->GetObject()) {
    const std::string key = string(name);
    if (!d.IsObject())
      fail(what, "dialog " + key + " must be an object");
    // The font size stays 0 and the bounds stay zero unless they are given.
    DialogResource dialog{text(d, "caption", what), text(d, "font", what), 0, {}, {}};
    if (const json* fontSize = member(d, "fontSize"))
      dialog.fontSize = int32(*fontSize, "dialog " + key, what, " fontSize");
    if (const json* bounds = member(d, "bounds"))
      dialog.bounds = rect(*bounds, "dialog " + key, what, " bounds");
    dialog.items = readDialogItems(d, key, what);
    // The dialog is read in full before its key is converted, so an error inside a dialog is
    // reported before a bad key. Keys that give the same number overwrite one another.
    out.dialogs[numericKey(name, what)] = std::move(dialog);
  }
}

void readVersion(const json& doc, PluginResources& out, const std::string& what) {
  const json* v = member(doc, "version");
  if (!v)
    return;
  if (!v->IsObject())
    fail(what, "\"version\" must be an object");
  out.version = {text(*v, "fileVersion", what), text(*v, "productVersion", what),
                 text(*v, "description", what), text(*v, "fileName", what),
                 text(*v, "language", what),    0};
  if (const json* codePage = member(*v, "codePage"))
    out.version.codePage = int32(*codePage, "version codePage", what);
}

FieldType fieldType(const json& field, const std::string& where, const std::string& what) {
  const json* type = member(field, "type");
  // A missing type, or one that is not a string, becomes an empty name and so reaches the failure
  // below.
  const std::string name = type && type->IsString() ? string(*type) : std::string();
  if (name == "int")
    return FieldType::Int;
  if (name == "real")
    return FieldType::Real;
  if (name == "flag")
    return FieldType::Flag;
  fail(what, where + " \"type\" must be int, real or flag");
}

RecordField readField(const json& f, uint32_t blockSize, const std::string& what) {
  const json* name = f.IsObject() ? member(f, "name") : nullptr;
  // A non-object field, or a name that is empty or not a string, fails before anything else is
  // read.
  if (!name || !name->IsString() || name->GetStringLength() == 0)
    fail(what, "each parameter field needs a name");
  RecordField field;
  field.name = string(*name);
  const std::string where = "parameter field " + field.name;
  const json* offsetValue = member(f, "offset");
  // IsUint64 rejects negative and fractional offsets.
  if (!offsetValue || !offsetValue->IsUint64())
    fail(what, where + " needs an offset");
  const uint64_t offset = offsetValue->GetUint64();
  // The first test keeps the subtraction from wrapping. With a 16-byte block, offset 12 fits (16 −
  // 12 = 4), while offsets 14, 16 and 20 are outside the block.
  if (offset > blockSize || blockSize - offset < 4)
    fail(what, where + " lies outside the block");
  // Fields are 32-bit words; the state file turns them word by word on big-endian hosts.
  if (offset % 4 != 0)
    fail(what, where + " has an offset that is not a multiple of 4");
  // Fits in 32 bits, because the offset is at most the block size, which is at most
  // kMaxRecordSize.
  field.offset = static_cast<uint32_t>(offset);
  field.type = fieldType(f, where, what);
  field.defaultValue = finiteNumber(f, "default", where, what);
  if (const json* item = member(f, "item"))
    field.item = int32(*item, where, what, " item");
  field.min = finiteNumber(f, "min", where, what);
  field.max = finiteNumber(f, "max", where, what);
  if (const json* swatchCount = member(f, "maxIsSwatchCount")) {
    if (!swatchCount->IsBool())
      fail(what, where + " maxIsSwatchCount must be true or false");
    field.maxIsSwatchCount = swatchCount->GetBool();
  }
  if (const json* decimals = member(f, "decimals"))
    field.decimals = int32(*decimals, where, what, " decimals");
  // The order is checked only when both bounds are given; a single bound is accepted as it is.
  if (field.min && field.max && *field.min > *field.max)
    fail(what, where + " has a minimum above its maximum");
  return field;
}

void readFilterParameters(const json& doc, PluginResources& out, const std::string& what) {
  const json* p = member(doc, "filterParameters");
  if (!p)
    return;
  const json* size = p->IsObject() ? member(*p, "size") : nullptr;
  // Sizes above 1048576 bytes, and a size that is missing, negative or fractional, fail. A size of
  // 0 passes and makes the layout empty, and then any field fails as lying outside the block.
  if (!size || !size->IsUint64() || size->GetUint64() > kMaxRecordSize)
    fail(what, "\"filterParameters\" needs a size of at most " + std::to_string(kMaxRecordSize) +
                   " bytes");
  RecordLayout layout;
  layout.size = static_cast<uint32_t>(size->GetUint64());
  if (const json* fields = member(*p, "fields")) {
    if (!fields->IsArray())
      fail(what, "\"filterParameters\" fields must be a list");
    std::set<std::string> names;
    // One flag per byte of the block; readField has already ensured offset + 4 ≤ size, so the
    // indexing below stays in range.
    std::vector<bool> used(layout.size, false);
    for (const json& f : fields->GetArray()) {
      RecordField field = readField(f, layout.size, what);
      // Names are checked before overlap, so a repeated name is reported as repeated even when its
      // offset also collides.
      if (!names.insert(field.name).second)
        fail(what, "parameter field " + field.name + " appears twice");
      // Offsets are multiples of 4, so two fields overlap exactly when they share an offset. For
      // example, a second field at offset 8 finds byte 8 already marked.
      for (uint32_t b = field.offset; b < field.offset + 4; ++b) {
        if (used[b])
          fail(what, "parameter field " + field.name + " overlaps another field");
        used[b] = true;
      }
      layout.fields.push_back(std::move(field));
    }
  }
  // Without "filterParameters" the layout stays empty, with size 0.
  out.filterParameters = std::move(layout);
}

std::optional<int32_t> roleItem(const json& roles, const char* key, const std::string& what) {
  const json* item = member(roles, key);
  if (!item)
    return std::nullopt;
  // Each role must be a 32-bit integer; an absent role stays none.
  return int32(*item, std::string("\"filterDialogRoles\" ") + key, what);
}

void readFilterDialogRoles(const json& doc, PluginResources& out, const std::string& what) {
  const json* r = member(doc, "filterDialogRoles");
  if (!r)
    return;
  if (!r->IsObject())
    fail(what, "\"filterDialogRoles\" must be an object");
  DialogRoles roles;
  roles.presets = roleItem(*r, "presets", what);
  roles.tumble = roleItem(*r, "tumble", what);
  roles.shuffle = roleItem(*r, "shuffle", what);
  if (const json* pages = member(*r, "pages")) {
    if (!pages->IsArray())
      fail(what, "\"filterDialogRoles\" pages must be a list");
    for (const json& page : pages->GetArray()) {
      const json* button = page.IsObject() ? member(page, "button") : nullptr;
      const json* caption = page.IsObject() ? member(page, "caption") : nullptr;
      // Both members must be present and are then read as 32-bit integers; pages keep the order in
      // which they are listed.
      if (!button || !caption)
        fail(what, "each page of \"filterDialogRoles\" needs a button and a caption");
      roles.pages.push_back(
          {int32(*button, "a page's button", what), int32(*caption, "a page's caption", what)});
    }
  }
  out.filterDialogRoles = std::move(roles);
}

} // namespace

// A linear search that returns the first match. The parse refuses repeated names, so at most one
// field matches.
const RecordField* RecordLayout::field(std::string_view name) const {
  for (const RecordField& f : fields)
    if (f.name == name)
      return &f;
  return nullptr;
}

std::optional<std::string> PluginResources::property(std::string_view key) const {
  // Vendors are not compared, so the first property with this key wins whichever vendor gave it.
  for (const PluginProperty& p : properties)
    if (p.key == key)
      return p.value;
  return std::nullopt;
}

std::string PluginResources::indexString(int32_t listID, int32_t position) const {
  auto it = stringLists.find(listID);
  // For a list of 3 texts, position 1 gives element 0 and position 3 gives element 2; position 0
  // or 4 gives "".
  if (it == stringLists.end() || position < 1 || static_cast<size_t>(position) > it->second.size())
    return {};
  return it->second[static_cast<size_t>(position) - 1];
}

PluginResources parsePluginResources(const std::string& text, const std::string& what) {
  // Iterative: a deeply nested document cannot exhaust the stack. Exact numbers and valid UTF-8,
  // as everywhere else the host reads JSON. The text is checked for UTF-8 whole and parsed as a
  // terminated string: both far quicker than rapidjson's checks per character of a sized
  // stream, and a zero byte inside would end it early, so it is refused first.
  if (!isValidUtf8(text))
    fail(what, "not valid UTF-8");
  if (text.find('\0') != std::string::npos)
    fail(what, "not valid JSON");
  rapidjson::Document doc;
  // The text was already checked to have no zero byte, so parsing it as a terminated string reads
  // all of it.
  doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag>(text.c_str());
  if (doc.HasParseError())
    fail(what, "not valid JSON");
  if (!doc.IsObject())
    fail(what, "the document must be a JSON object");
  // The sections are read in this fixed order, so when several are malformed, the error reported
  // is from the earliest in this order.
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
  // The module's path becomes `what`, the prefix of every error message.
  return parsePluginResources(readResourceDocument(module), module.string());
}

} // namespace quorvane::host
