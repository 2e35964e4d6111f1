#include "app/InkscapeInx.h"

#include "app/DialogActions.h"
#include "export/TextBuffer.h"
#include "export/XmlText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace quorvane::host {
namespace {

// Fields whose items change only the dialog's own view (its zoom, the unit of its read-outs):
// nothing of them reaches the drawing.
const std::set<std::string, std::less<>> kDialogOnlyFields = {"viewZoom", "units"};

// Inkscape's number boxes need finite bounds; an item without a range gets these.
constexpr double kWidestBound = 1000000.0;
// Swatch numbers are bounded by the swatch list the run has; the host clamps to it.
constexpr int32_t kSwatchBound = 9999;

const std::set<std::string, std::less<>> kAcronyms = {"vp", "ip"};

std::string lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos)
    return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string number(double value) {
  std::ostringstream out;
  out.precision(9);
  out << value;
  return out.str();
}

struct WindowField {
  const RecordField* field;
  const SurveyedItem* item;
};

// The fields of a page's items, top to bottom, then left to right.
std::vector<WindowField> fieldsOf(const std::vector<int32_t>& items, const RecordLayout& layout,
                                  const DialogSurvey& survey) {
  std::vector<WindowField> out;
  for (int32_t id : items) {
    const SurveyedItem* item = survey.item(id);
    if (!item || id == survey.roles.presets)
      continue;
    for (const RecordField& field : layout.fields)
      if (field.item == id && !kDialogOnlyFields.contains(field.name))
        out.push_back({&field, item});
  }
  std::stable_sort(out.begin(), out.end(), [](const WindowField& a, const WindowField& b) {
    const HostRect ra = a.item->bounds;
    const HostRect rb = b.item->bounds;
    return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
  });
  return out;
}

class InxWriter {
public:
  void open(std::string_view tag,
            std::initializer_list<std::pair<std::string_view, std::string>> attributes = {}) {
    indent();
    out_.append('<');
    out_.append(tag);
    for (const auto& [name, value] : attributes)
      attribute(name, value);
    out_.append(">\n");
    ++depth_;
  }
  void close(std::string_view tag) {
    --depth_;
    indent();
    out_.append("</");
    out_.append(tag);
    out_.append(">\n");
  }
  void element(std::string_view tag,
               std::initializer_list<std::pair<std::string_view, std::string>> attributes,
               std::string_view text) {
    indent();
    out_.append('<');
    out_.append(tag);
    for (const auto& [name, value] : attributes)
      attribute(name, value);
    out_.append('>');
    appendXmlEscaped(out_, text);
    out_.append("</");
    out_.append(tag);
    out_.append(">\n");
  }
  void raw(std::string_view text) { out_.append(text); }
  std::string take() { return out_.take(); }

private:
  void attribute(std::string_view name, const std::string& value) {
    if (value.empty())
      return;
    out_.append(' ');
    out_.append(name);
    out_.append("=\"");
    appendXmlEscaped(out_, value);
    out_.append('"');
  }
  void indent() {
    for (int i = 0; i < depth_; ++i)
      out_.append("  ");
  }

  TextBuffer out_;
  int depth_ = 0;
};

std::string rangeText(double min, double max) {
  return "allowed " + number(min) + " to " + number(max);
}

void writeField(InxWriter& inx, const WindowField& f, const DialogSurvey& survey) {
  const RecordField& field = *f.field;
  const SurveyedItem& item = *f.item;
  const double fallback = field.defaultValue.value_or(0.0);
  const std::string label = survey.rowLabel(item.id);
  if (item.kind == ItemKind::PopupList) {
    inx.open("param", {{"name", field.name},
                       {"type", "optiongroup"},
                       {"appearance", "combo"},
                       {"gui-text", fieldTitle(field.name)},
                       {"gui-description", label}});
    // The default entry comes first: Inkscape starts a combo on its first option.
    const auto chosen = static_cast<size_t>(std::max(0.0, fallback));
    std::vector<size_t> order;
    if (chosen < item.entries.size())
      order.push_back(chosen);
    for (size_t i = 0; i < item.entries.size(); ++i)
      if (i != chosen)
        order.push_back(i);
    for (size_t i : order)
      inx.element("option", {{"value", std::to_string(i)}}, trimmed(item.entries[i]));
    inx.close("param");
    return;
  }
  if (item.kind == ItemKind::TextCheckBox || field.type == FieldType::Flag) {
    inx.element("param",
                {{"name", field.name},
                 {"type", "bool"},
                 {"gui-text", item.text.empty() ? fieldTitle(field.name) : trimmed(item.text)}},
                fallback != 0.0 ? "true" : "false");
    return;
  }
  double min = std::clamp(item.min, -kWidestBound, kWidestBound);
  double max = std::clamp(item.max, -kWidestBound, kWidestBound);
  if (field.maxIsSwatchCount)
    max = kSwatchBound;
  std::string description = label.empty() ? "" : label + "; ";
  description +=
      field.maxIsSwatchCount ? "a swatch number, 0 to the palette's last" : rangeText(min, max);
  if (field.type == FieldType::Int) {
    inx.element("param",
                {{"name", field.name},
                 {"type", "int"},
                 {"min", number(std::ceil(min))},
                 {"max", number(std::floor(max))},
                 {"gui-text", fieldTitle(field.name)},
                 {"gui-description", description}},
                number(fallback));
    return;
  }
  const int32_t decimals = std::clamp(field.decimals > 0 ? field.decimals : 2, 0, 6);
  inx.element("param",
              {{"name", field.name},
               {"type", "float"},
               {"precision", std::to_string(decimals)},
               {"min", number(min)},
               {"max", number(max)},
               {"gui-text", fieldTitle(field.name)},
               {"gui-description", description}},
              number(fallback));
}

std::string pageName(size_t index) {
  return "page" + std::to_string(index + 1);
}

} // namespace

std::string fieldTitle(std::string_view name) {
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    if (!word.empty())
      words.push_back(std::move(word));
    word.clear();
  };
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
    const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
    const bool wasDigit = !word.empty() && std::isdigit(static_cast<unsigned char>(word.back()));
    if (upper || (digit && !wasDigit) || (!digit && wasDigit))
      flush();
    word += c;
  }
  flush();
  std::string out;
  for (size_t i = 0; i < words.size(); ++i) {
    std::string w = lower(words[i]);
    const bool acronym = kAcronyms.contains(w) || w.size() == 1;
    const bool digits = std::isdigit(static_cast<unsigned char>(w[0])) != 0;
    if (acronym)
      for (char& c : w)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    else if (i == 0)
      w[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
    // A number stays with an acronym before it: "VP1", but "Lines 2".
    const bool glued = digits && i > 0 && kAcronyms.contains(lower(words[i - 1]));
    if (i > 0 && !glued)
      out += ' ';
    out += w;
  }
  return out;
}

nlohmann::json inkscapeFields(const RecordLayout& layout, const DialogSurvey& survey) {
  nlohmann::json fields = nlohmann::json::array();
  auto add = [&](const std::vector<WindowField>& list) {
    for (const WindowField& f : list)
      fields.push_back({{"name", f.field->name},
                        {"type", f.field->type == FieldType::Int    ? "int"
                                 : f.field->type == FieldType::Real ? "real"
                                                                    : "flag"},
                        {"default", f.field->defaultValue.value_or(0.0)}});
  };
  add(fieldsOf(survey.everyPage, layout, survey));
  for (const SurveyedPage& page : survey.pages)
    add(fieldsOf(page.items, layout, survey));
  return fields;
}

std::string makeInkscapeInx(const RecordLayout& layout, const DialogSurvey& survey) {
  InxWriter inx;
  inx.raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<!-- Made by `quorvane inkscape install` from the plug-in's dialog; do not edit. -->\n");
  inx.open("inkscape-extension",
           {{"xmlns", "http://www.inkscape.org/namespace/inkscape/extension"}});
  inx.element("name", {}, kInkscapeExtensionName);
  inx.element("id", {}, kInkscapeExtensionId);

  // What the dialog shows on every page: the presets, Tumble, Shuffle, the grid type.
  const SurveyedItem* presets = survey.roles.presets ? survey.item(*survey.roles.presets) : nullptr;
  if (presets) {
    inx.open("param", {{"name", "preset"},
                       {"type", "optiongroup"},
                       {"appearance", "combo"},
                       {"gui-text", "Preset"},
                       {"gui-description",
                        "A preset sets the grid; values on the tabs changed from their defaults "
                        "are applied on top of it"}});
    inx.element("option", {{"value", "-1"}}, "None: the values on the tabs");
    for (size_t i = 0; i < presets->entries.size(); ++i)
      inx.element("option", {{"value", std::to_string(i)}}, trimmed(presets->entries[i]));
    inx.close("param");
  }
  for (const WindowField& f : fieldsOf(survey.everyPage, layout, survey))
    writeField(inx, f, survey);
  inx.open("hbox");
  inx.element("param",
              {{"name", "tumble"},
               {"type", "bool"},
               {"gui-text", "Tumble"},
               {"gui-description", "Draw a random grid; values on the tabs changed from their "
                                   "defaults are applied on top of it"}},
              "false");
  inx.element("param",
              {{"name", "seed"},
               {"type", "int"},
               {"min", "0"},
               {"max", "2147483647"},
               {"gui-text", "Seed"},
               {"gui-description", "Tumble's seed: the same seed draws the same grid"}},
              "1");
  inx.element("param",
              {{"name", "shuffle"},
               {"type", "int"},
               {"min", "0"},
               {"max", "999"},
               {"gui-text", "Shuffle"},
               {"gui-description", "Shuffle's seed: each number re-rolls the random choices "
                                   "(colours, skipped lines, widths) of the same grid"}},
              "0");
  inx.close("hbox");

  inx.open("param", {{"name", "tab"}, {"type", "notebook"}});
  for (size_t p = 0; p < survey.pages.size(); ++p) {
    const SurveyedPage& page = survey.pages[p];
    inx.open("page", {{"name", pageName(p)},
                      {"gui-text", page.caption.empty() ? pageName(p) : page.caption}});
    const std::vector<WindowField> fields = fieldsOf(page.items, layout, survey);
    for (const WindowField& f : fields)
      writeField(inx, f, survey);
    const bool swatches = std::any_of(fields.begin(), fields.end(), [](const WindowField& f) {
      return f.field->maxIsSwatchCount;
    });
    if (swatches)
      inx.element("param",
                  {{"name", "palette"},
                   {"type", "path"},
                   {"mode", "file"},
                   {"filetypes", "gpl,ase"},
                   {"gui-text", "Swatches"},
                   {"gui-description",
                    "A GIMP palette (.gpl, such as Inkscape's own palettes) or a swatch "
                    "exchange file (.ase) for the swatch modes; empty: the default swatches. "
                    "Its first colour is swatch 2"}},
                  "");
    inx.close("page");
  }
  inx.close("param");

  inx.open("effect", {{"needs-live-preview", "true"}});
  inx.element("object-type", {}, "all");
  inx.open("effects-menu");
  inx.element("submenu", {{"name", "Render"}}, "");
  inx.close("effects-menu");
  inx.close("effect");
  inx.open("script");
  inx.element("command", {{"location", "inx"}, {"interpreter", "python"}}, kInkscapeScriptFile);
  inx.close("script");
  inx.close("inkscape-extension");
  return inx.take();
}

} // namespace quorvane::host
