#include "web/WebSession.h"

#include "dialogs/DialogJson.h"
#include "export/CairoWriter.h"
#include "export/JsonWriter.h"
#include "export/SvgWriter.h"
#include "hostapi/suites/MenuSuite.h"
#include "plugins/HostError.h"
#include "plugins/ResultCode.h"
#include "state/StateStore.h"

#include <algorithm>
#include <span>

namespace quorvane::host {
namespace {

constexpr float kZoomStep = 1.25f;
constexpr float kFitMargin = 0.95f;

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

std::optional<StateStore> stateStoreFor(const WebSessionOptions& options, const Host& host) {
  if (options.noState || host.pluginResources(0).filterParameters.empty())
    return std::nullopt;
  std::optional<std::filesystem::path> folder = options.stateFolder;
  if (!folder)
    folder = defaultStateFolder();
  if (!folder)
    return std::nullopt;
  const LoadedPlugin& owner = *host.plugins().at(host.filters()[0].plugin);
  return StateStore(*folder, owner.resources.property("pinm").value_or(owner.file.stem().string()));
}

// Calls the plug-ins made into the host's suites since this host started; a request that did
// not reach a plug-in leaves it as it was.
uint64_t suiteCalls(Host& host) {
  uint64_t calls = 0;
  for (size_t i = 0; i < kSuiteFunctionCount; ++i)
    calls += host.calls()[static_cast<SuiteFunction>(i)];
  return calls;
}

} // namespace

WebSession::WebSession(WebSessionOptions options, DialogDriver& driver, std::ostream& err)
    : options_(std::move(options)), driver_(driver), err_(err) {
  startHost(options_.setup);
  if (const std::optional<StateStore> store = stateStoreFor(options_, *host_)) {
    StateStore::Loaded loaded = store->load(host_->pluginResources(0).filterParameters);
    if (loaded.warning)
      err_ << "quorvane: warning: " << *loaded.warning << '\n';
    if (loaded.record) {
      lastRecord_ = *loaded.record;
      host_->setFilterParameterBlock(0, lastRecord_);
    }
  }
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
  for (size_t i = alertsSeen_; i < all.size(); ++i)
    alerts.push_back(
        {{"kind", alertKind(all[i].kind)}, {"title", all[i].title}, {"text", all[i].text}});
  const Dialog* dialog = host_->dialogs().dialog();
  return {{"document",
           {{"svg", writeSvg(document)},
            {"pageWidth", document.pageWidth()},
            {"pageHeight", document.pageHeight()},
            {"colorModel", colorModelName(document.colorModel())}}},
          {"view", view},
          {"menus", menusToJson(host_->menus())},
          {"dialog", dialog && dialog->open() ? dialogToJson(*dialog) : nlohmann::json(nullptr)},
          {"alerts", alerts},
          {"canUndo", document.canUndo()},
          {"canRedo", document.canRedo()},
          {"canApplyLast", !lastRecord_.empty()},
          {"suiteCalls", suiteCalls(*host_)}};
}

WebReply WebSession::command(const nlohmann::json& request) {
  if (!request.is_object() || !request.contains("command") || !request["command"].is_string())
    return WebReply::error(400, "expected {\"command\": NAME, ...}");
  const std::string name = request["command"].get<std::string>();
  if (name == "dismissAlert") {
    alertsSeen_ = std::min(alertsSeen_ + 1, host_->alerts().size());
    return {200, state()};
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
    if (!(name == "undo" ? document.undo() : document.redo()))
      return WebReply::error(409, "nothing to " + name);
    return {200, state()};
  }
  if (name == "new")
    return newDocument(request);
  if (name == "menu")
    return runMenu(request);
  return WebReply::error(400, "unknown command: " + name);
}

WebReply WebSession::runFilter() {
  host_->dialogs().clearLastOutcome();
  const HostErr result = host_->runFilterGetParameters(0);
  const std::optional<DialogOutcome>& outcome = host_->dialogs().lastOutcome();
  if (outcome && outcome->kind == DialogOutcome::Kind::NotRun)
    return WebReply::error(500, "the filter's dialog could not be run: " + outcome->message);
  if (result == kHostCancelErr)
    return {200, state()};
  if (result != kHostNoErr)
    return WebReply::error(500, "the filter failed: " + describeResult(result));
  if (const HostErr go = host_->runFilterGo(0); go != kHostNoErr)
    return WebReply::error(500, "the filter failed: " + describeResult(go));
  keepRecord();
  return {200, state()};
}

WebReply WebSession::applyLastFilter() {
  if (lastRecord_.empty())
    return WebReply::error(409, "no filter has been applied yet");
  if (const HostErr go = host_->runFilterGo(0); go != kHostNoErr)
    return WebReply::error(500, "the filter failed: " + describeResult(go));
  keepRecord();
  return {200, state()};
}

void WebSession::keepRecord() {
  const std::span<std::byte> block = host_->filterParameterBlock(0);
  lastRecord_.assign(block.begin(), block.end());
  if (const std::optional<StateStore> store = stateStoreFor(options_, *host_))
    if (std::optional<std::string> warning = store->save(block))
      err_ << "quorvane: warning: " << *warning << '\n';
}

WebReply WebSession::newDocument(const nlohmann::json& request) {
  HostSetup setup = options_.setup;
  const auto positive = [](const nlohmann::json& value) {
    return value.is_number() && value.get<double>() > 0.0 && value.get<double>() < 1e6;
  };
  if (request.contains("width") || request.contains("height")) {
    if (!positive(request.value("width", nlohmann::json())) ||
        !positive(request.value("height", nlohmann::json())))
      return WebReply::error(400, "width and height must be positive numbers of points");
    setup.page = {request["width"].get<float>(), request["height"].get<float>()};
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
  host_.reset();
  startHost(setup);
  if (!lastRecord_.empty())
    host_->setFilterParameterBlock(0, lastRecord_);
  return {200, state()};
}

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
  return {200, state()};
}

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
  return {200, state()};
}

WebReply WebSession::exportDocument(const std::string& format) const {
  if (format == "svg")
    return {200, writeSvg(host_->document())};
  if (format == "json")
    return {200, writeJson(host_->document())};
  if (format == "pdf")
    return {200, writePdf(host_->document(), {})};
  if (format == "png") {
    // The PNG bound of the command line; checked before drawing, so a page too large costs
    // neither the memory nor the host thread's time.
    const Document& document = host_->document();
    if (std::optional<std::string> problem =
            pngSizeProblem(document.pageWidth(), document.pageHeight(), PrintOptions{}.dpi))
      return WebReply::error(422, *problem);
    return {200, writePng(document, {})};
  }
  return WebReply::error(400, "format must be svg, json, pdf or png");
}

} // namespace quorvane::host
