/*
 * Turns the host's document, menus, open dialog and alerts into the JSON the page draws from, and
 * carries out the commands the page posts. The constructor starts a host and reloads the saved
 * filter record; each command handler checks its input, acts on the host, and answers with the
 * whole state through stateReply, or with an error reply and an HTTP status. The record kept after
 * a successful run (lastRecord_) is shared by runFilter, applyLastFilter, keepRecord and
 * newDocument, which hands it to the replacement host. alertsSeen_ counts the alerts the page has
 * dismissed, so state() sends only later ones; it is reset whenever a host starts.
 */
#include "web/WebSession.h"

#include "dialogs/DialogJson.h"
#include "document/ColorConversion.h"
#include "export/OutputFormats.h"
#include "export/SvgWriter.h"
#include "hostapi/suites/ADMTypes.h"
#include "hostapi/suites/MenuSuite.h"
#include "plugins/HostError.h"
#include "plugins/ResultCode.h"
#include "state/FilterState.h"
#include "text/EchoedInput.h"
#include "web/DrawingData.h"

#include <algorithm>
#include <cstdio>
#include <span>

namespace quorvane::host {
namespace {

// zoomIn multiplies the zoom by this and zoomOut divides by it, so a zoom of 1.0 becomes 1.25 and
// then returns to 1.0.
constexpr float kZoomStep = 1.25f;
// "fit" scales the fitting zoom by this to leave a border: a fitting zoom of 2.0 is set as 1.9.
constexpr float kFitMargin = 0.95f;

// The return after the switch covers a value outside the three named kinds, which is then reported
// to the page as an error.
std::string alertKind(Alert::Kind kind) {
  switch (kind) {
  case Alert::Kind::Error:
    return "error";
  case Alert::Kind::Message:
    return "message";
  case Alert::Kind::About:
    return "about";
  }
  return "error";
}

// As in alertKind, a value outside the switch is reported as "cmyk".
std::string colorModelName(ColorModel model) {
  switch (model) {
  case ColorModel::Cmyk:
    return "cmyk";
  case ColorModel::Rgb:
    return "rgb";
  case ColorModel::Gray:
    return "gray";
  }
  return "cmyk";
}

// An absent role becomes JSON null, so each role key is always present for the page.
nlohmann::json optionalItem(const std::optional<int32_t>& item) {
  return item ? nlohmann::json(*item) : nlohmann::json(nullptr);
}

// The open dialog as the page draws it, with the roles the plug-in gives its items and the font
// that marks the page shown.
nlohmann::json dialogWithRoles(const Dialog& dialog, const DialogRoles& roles) {
  nlohmann::json pages = nlohmann::json::array();
  for (const PageRole& page : roles.pages)
    pages.push_back({{"button", page.button}, {"caption", page.caption}});
  nlohmann::json json = dialogToJson(dialog);
  json["roles"] = {{"presets", optionalItem(roles.presets)},
                   {"tumble", optionalItem(roles.tumble)},
                   {"shuffle", optionalItem(roles.shuffle)},
                   {"pages", pages}};
  json["emphasisedFont"] = kHostADMEmphasizedFont;
  return json;
}

// The formats File > Export offers, from the one table of output formats.
nlohmann::json formatsToJson() {
  nlohmann::json formats = nlohmann::json::array();
  for (const OutputFormatInfo& info : outputFormats())
    formats.push_back({{"name", info.name}, {"printed", info.printed}});
  return formats;
}

// "index" is the item's position in menus.items(), the number runMenu takes back as "item";
// "enabled" uses the same kHostIfDocumentIsOpen test that runMenu checks before running it, and
// "filter" is null for items without one.
nlohmann::json menusToJson(const Menus& menus) {
  nlohmann::json groups = nlohmann::json::array();
  for (const MenuGroup& group : menus.groups())
    groups.push_back({{"name", group.name},
                      {"parentItem", group.parentItem ? nlohmann::json(*group.parentItem)
                                                      : nlohmann::json(nullptr)}});
  nlohmann::json items = nlohmann::json::array();
  for (size_t i = 0; i < menus.items().size(); ++i) {
    const MenuItem& item = menus.items()[i];
    items.push_back({{"index", i},
                     {"name", item.name},
                     {"text", item.text},
                     {"group", item.group},
                     {"enabled", menus.enabled(i, kHostIfDocumentIsOpen)},
                     {"filter", item.filter ? nlohmann::json(*item.filter) : nlohmann::json()}});
  }
  return {{"groups", groups}, {"items", items}};
}

// "color" is null when toSrgb gives no value; otherwise hex holds '#', six hex digits and the
// terminator, e.g. r=255, g=128, b=0 gives "#ff8000".
nlohmann::json swatchesToJson(const Document& document) {
  nlohmann::json swatches = nlohmann::json::array();
  const SwatchList& list = document.swatches();
  for (size_t i = 0; i < list.count(); ++i) {
    const std::optional<Srgb8> rgb = toSrgb(list.at(i).color);
    char hex[8] = "";
    if (rgb)
      std::snprintf(hex, sizeof hex, "#%02x%02x%02x", rgb->r, rgb->g, rgb->b);
    swatches.push_back({{"index", i},
                        {"name", list.at(i).name},
                        {"color", rgb ? nlohmann::json(hex) : nlohmann::json(nullptr)}});
  }
  return swatches;
}

// Paths that print: neither guides nor on a template layer.
size_t printingPaths(const Document& document) {
  // Template layers are skipped whole; on other layers a path counts only when it is not a guide
  // and has at least one segment, so empty paths never count.
  size_t count = 0;
  for (size_t i = 0; i < document.layerCount(); ++i) {
    const Layer& layer = document.layerAt(i);
    if (layer.isTemplate)
      continue;
    for (uint32_t slot : layer.art) {
      const PathArt& path = document.artInSlot(slot);
      count += !path.guide && !path.segments.empty();
    }
  }
  return count;
}

// Only fields of plug-in 0's parameter record that name a dialog item are listed.
nlohmann::json recordFieldsToJson(const Host& host) {
  nlohmann::json fields = nlohmann::json::array();
  for (const RecordField& field : host.pluginResources(0).filterParameters.fields)
    if (field.item)
      fields.push_back({{"item", *field.item}, {"name", field.name}});
  return fields;
}

// Calls the plug-ins made into the host's suites since this host started; a request that did
// not reach a plug-in leaves it as it was.
uint64_t suiteCalls(Host& host) {
  // Sums the per-function counters over all kSuiteFunctionCount suite functions.
  uint64_t calls = 0;
  for (size_t i = 0; i < kSuiteFunctionCount; ++i)
    calls += host.calls()[static_cast<SuiteFunction>(i)];
  return calls;
}

} // namespace

// startHost throws when no plug-in starts; when no saved record is loaded, lastRecord_ stays empty
// and applyLast is refused until a filter runs.
WebSession::WebSession(WebSessionOptions options, DialogDriver& driver, std::ostream& err)
    : options_(std::move(options)), driver_(driver), err_(err) {
  startHost(options_.setup);
  if (std::optional<std::vector<std::byte>> record =
          loadFilterState(stateStore(err_), *host_, err_))
    lastRecord_ = std::move(*record);
}

// Warnings go to the given stream, which lets keepRecord silence the ones already reported here at
// start-up.
std::optional<StateStore> WebSession::stateStore(std::ostream& warnings) const {
  return filterStateStore(*host_, options_.noState, options_.stateFolder, warnings);
}

WebSession::~WebSession() {
  shutdown();
}

void WebSession::startHost(HostSetup setup) {
  host_ = host::startHost(std::move(setup), err_);
  if (!host_)
    throw HostError("no filter plug-in could be started");
  host_->setDialogDriver(&driver_);
  alertsSeen_ = 0;
}

// Does nothing while the filter's dialog is open or when the host never started; called by the
// destructor and by newDocument before the host is replaced.
void WebSession::shutdown() {
  if (host_ && host_->started() && !dialogOpen()) {
    host_->setDialogDriver(nullptr);
    host_->shutdown();
  }
}

bool WebSession::dialogOpen() const {
  const Dialog* dialog = host_->dialogs().dialog();
  return dialog && dialog->open();
}

// Only the first view is reported; with no view, "view" is null. Its width and height come from
// the view's bounds.
nlohmann::json WebSession::state() const {
  const Document& document = host_->document();
  nlohmann::json view = nullptr;
  if (document.viewCount() > 0) {
    const DocumentView& v = document.view(0);
    const HostRect bounds = v.bounds();
    view = {{"zoom", v.zoom()},
            {"center", {v.center().h, v.center().v}},
            {"width", bounds.right - bounds.left},
            {"height", bounds.bottom - bounds.top}};
  }
  nlohmann::json alerts = nlohmann::json::array();
  const std::vector<Alert>& all = host_->alerts();
  // Sends the alerts from alertsSeen_ on: with 3 alerts and 1 dismissed, indices 1 and 2 are sent.
  for (size_t i = alertsSeen_; i < all.size(); ++i)
    alerts.push_back(
        {{"kind", alertKind(all[i].kind)}, {"title", all[i].title}, {"text", all[i].text}});
  const Dialog* dialog = host_->dialogs().dialog();
  // "dialog" is null unless a dialog exists and is open.
  return {{"document",
           {{"drawing", drawingData(document)},
            {"swatches", swatchesToJson(document)},
            {"printingPaths", printingPaths(document)},
            {"pageWidth", document.pageWidth()},
            {"pageHeight", document.pageHeight()},
            {"colorModel", colorModelName(document.colorModel())}}},
          {"view", view},
          {"menus", menusToJson(host_->menus())},
          {"formats", formatsToJson()},
          {"recordFields", recordFieldsToJson(*host_)},
          {"dialog", dialog && dialog->open()
                         ? dialogWithRoles(*dialog, host_->pluginResources(0).filterDialogRoles)
                         : nlohmann::json(nullptr)},
          {"alerts", alerts},
          {"canUndo", document.canUndo()},
          {"canRedo", document.canRedo()},
          {"canApplyLast", !lastRecord_.empty()},
          {"suiteCalls", suiteCalls(*host_)}};
}

std::string WebSession::documentSvg() const {
  return writeSvg(host_->document());
}

WebReply WebSession::stateReply() const {
  return {200, state(), true};
}

// The order matters: dismissAlert and the view commands are handled before the open-dialog check,
// so they still work while the filter's dialog is up; every other command is refused with 409
// then.
WebReply WebSession::command(const nlohmann::json& request) {
  if (!request.is_object() || !request.contains("command") || !request["command"].is_string())
    return WebReply::error(400, "expected {\"command\": NAME, ...}");
  const std::string name = request["command"].get<std::string>();
  if (name == "dismissAlert") {
    // The clamp keeps extra dismissals from passing the alert count: with 2 alerts, a third
    // dismissal leaves it at 2.
    alertsSeen_ = std::min(alertsSeen_ + 1, host_->alerts().size());
    return stateReply();
  }
  if (name == "zoomIn" || name == "zoomOut" || name == "fit")
    return changeView(name);
  if (dialogOpen())
    return WebReply::error(409, "the filter's dialog is open: end it first");
  if (name == "filter")
    return runFilter();
  if (name == "applyLast")
    return applyLastFilter();
  if (name == "undo" || name == "redo") {
    Document& document = host_->document();
    // undo and redo report false when there is nothing to undo or redo, which becomes a 409
    // without touching the document.
    if (!(name == "undo" ? document.undo() : document.redo()))
      return WebReply::error(409, "nothing to " + name);
    return stateReply();
  }
  if (name == "new")
    return newDocument(request);
  if (name == "menu")
    return runMenu(request);
  return WebReply::error(400, "unknown command: " + quotedInput(name));
}

// The last outcome is cleared first so an outcome left from an earlier run is not read as this
// one's. A cancelled dialog answers with the state and keeps the old record; the record is
// replaced only after both the parameter call and runFilterGo succeed.
WebReply WebSession::runFilter() {
  host_->dialogs().clearLastOutcome();
  const HostErr result = host_->runFilterGetParameters(0);
  const std::optional<DialogOutcome>& outcome = host_->dialogs().lastOutcome();
  if (outcome && outcome->kind == DialogOutcome::Kind::NotRun)
    return WebReply::error(500, "the filter's dialog could not be run: " + outcome->message);
  if (result == kHostCancelErr)
    return stateReply();
  if (result != kHostNoErr)
    return WebReply::error(500, "the filter failed: " + describeResult(result));
  if (const HostErr go = host_->runFilterGo(0); go != kHostNoErr)
    return WebReply::error(500, "the filter failed: " + describeResult(go));
  keepRecord();
  return stateReply();
}

// Skips the dialog and runs runFilterGo with the parameter block the host already holds.
WebReply WebSession::applyLastFilter() {
  if (lastRecord_.empty())
    return WebReply::error(409, "no filter has been applied yet");
  if (const HostErr go = host_->runFilterGo(0); go != kHostNoErr)
    return WebReply::error(500, "the filter failed: " + describeResult(go));
  keepRecord();
  return stateReply();
}

// The block is copied into lastRecord_ and saved to the state store; a std::ostream with no buffer
// writes nothing, so only the save's own warning reaches err_.
void WebSession::keepRecord() {
  const std::span<std::byte> block = host_->filterParameterBlock(0);
  lastRecord_.assign(block.begin(), block.end());
  std::ostream told(nullptr); // a missing state folder was reported at the start
  if (const std::optional<StateStore> store = stateStore(told))
    if (std::optional<std::string> warning = store->save(block))
      err_ << "quorvane: warning: " << *warning << '\n';
}

// Starts from the start-up setup, so any field the request leaves out takes its start-up value,
// not the current document's. If either width or height is given, both must be numbers that
// pageSizeOf accepts.
WebReply WebSession::newDocument(const nlohmann::json& request) {
  HostSetup setup = options_.setup;
  if (request.contains("width") || request.contains("height")) {
    const nlohmann::json width = request.value("width", nlohmann::json());
    const nlohmann::json height = request.value("height", nlohmann::json());
    const std::optional<PageSize> page = width.is_number() && height.is_number()
                                             ? pageSizeOf(width.get<double>(), height.get<double>())
                                             : std::nullopt;
    if (!page)
      return WebReply::error(400, "width and height must be numbers of points " + pageSideRange());
    setup.page = *page;
  }
  if (request.contains("swatches")) {
    const nlohmann::json& swatches = request["swatches"];
    if (swatches == "keep") {
      // The swatches after "[Registration]", as the current document has them.
      const SwatchList& list = host_->document().swatches();
      std::vector<Swatch> kept;
      // Copying starts at index 2, so a list of 5 swatches keeps 3.
      for (size_t i = 2; i < list.count(); ++i)
        kept.push_back(list.at(i));
      setup.palette = std::move(kept);
    } else if (swatches == "default") {
      // Clearing the palette leaves the host to use its default swatches.
      setup.palette.reset();
    } else {
      return WebReply::error(400, "swatches must be keep or default");
    }
  }
  if (request.contains("colorModel")) {
    const nlohmann::json& model = request["colorModel"];
    if (model == "cmyk")
      setup.colorModel = ColorModel::Cmyk;
    else if (model == "rgb")
      setup.colorModel = ColorModel::Rgb;
    else if (model == "gray")
      setup.colorModel = ColorModel::Gray;
    else
      return WebReply::error(400, "colorModel must be cmyk, rgb or gray");
  }
  // The host keeps one document for its life: a new document is a new host, which is given the
  // record of the last run so that Apply Last Filter still works.
  shutdown();
  // All checks above come first, so a refused request leaves the old host and document in place;
  // the old host is destroyed before the new one starts.
  host_.reset();
  startHost(setup);
  if (!lastRecord_.empty())
    host_->setFilterParameterBlock(0, lastRecord_);
  return stateReply();
}

// "item" must be a non-negative integer below the item count. An enabled item with a filter runs
// the filter with its dialog; an item with neither filter nor plug-in is a sub-menu parent and is
// refused.
WebReply WebSession::runMenu(const nlohmann::json& request) {
  const nlohmann::json item = request.value("item", nlohmann::json());
  if (!item.is_number_unsigned() || item.get<size_t>() >= host_->menus().items().size())
    return WebReply::error(400, "item must be the index of a menu item");
  const size_t index = item.get<size_t>();
  const MenuItem& menuItem = host_->menus().items()[index];
  if (!host_->menus().enabled(index, kHostIfDocumentIsOpen))
    return WebReply::error(409, "the menu item is disabled");
  if (menuItem.filter)
    return runFilter();
  if (!menuItem.plugin)
    return WebReply::error(400, "the menu item opens a sub-menu");
  if (const HostErr result = host_->sendMenuGo(index); result != kHostNoErr)
    return WebReply::error(500, "the menu command failed: " + describeResult(result));
  return stateReply();
}

// Only the first view changes. For "fit", the zoom is the smaller of bounds.right over page width
// and bounds.bottom over page height: bounds 800 by 600 on a 612 by 792 page give min(1.307,
// 0.758) × 0.95 ≈ 0.720, centred at (306, 396).
WebReply WebSession::changeView(const std::string& command) {
  Document& document = host_->document();
  if (document.viewCount() == 0)
    return WebReply::error(409, "the document has no view");
  DocumentView& view = document.view(0);
  if (command == "zoomIn") {
    view.setZoom(view.zoom() * kZoomStep);
  } else if (command == "zoomOut") {
    view.setZoom(view.zoom() / kZoomStep);
  } else {
    const HostRect bounds = view.bounds();
    const float zoom = std::min(static_cast<float>(bounds.right) / document.pageWidth(),
                                static_cast<float>(bounds.bottom) / document.pageHeight());
    view.setZoom(zoom * kFitMargin);
    view.setCenter({document.pageWidth() / 2, document.pageHeight() / 2});
  }
  return stateReply();
}

// Formats that are not printed keep the plain name "quorvane". For printed ones, extras is true
// only when guides or templates are asked for and the document holds paths beyond the printing
// ones: no printing paths, includeGuides and 3 paths in all give "-with-guides", not "-blank".
WebReply WebSession::exportDocument(const std::string& format, const PrintOptions& print) const {
  const OutputFormatInfo* info = outputFormatNamed(format);
  if (!info)
    return WebReply::error(400, "format must be " + outputFormatNames());
  const Document& document = host_->document();
  // The name says what is on the page beyond the printing art.
  std::string name = "quorvane";
  if (info->printed) {
    const size_t all = document.pathCount();
    const bool extras =
        (print.includeGuides || print.includeTemplates) && all > printingPaths(document);
    if (printingPaths(document) == 0 && !extras)
      name += "-blank";
    else if (print.includeGuides && print.includeTemplates)
      name += "-with-guides-and-templates";
    else if (print.includeGuides)
      name += "-with-guides";
    else if (print.includeTemplates)
      name += "-with-templates";
  }
  // The PNG bound of the command line; checked before drawing, so a page too large costs
  // neither the memory nor the host thread's time.
  if (info->format == OutputFormat::Png)
    if (std::optional<std::string> problem =
            pngSizeProblem(document.pageWidth(), document.pageHeight(), print.dpi))
      return WebReply::error(422, *problem);
  // The filename is the name followed by the format's extension, e.g. "quorvane-blank" with the
  // PDF extension.
  return WebReply{200,
                  {{"content", info->write(document, print)},
                   {"filename", name + std::string(info->extension)}}};
}

} // namespace quorvane::host
