/*
 * Drives one host per test. StartHost replaces any earlier host with a fresh one on the test
 * plug-ins folder. Prepare fills filter 0's parameter block from named settings, and Go sends
 * filter 0 its go message; Render chains these and reads the document back as JSON. StopHost also
 * runs at teardown and before each start, and checks that the host saw no contract violation. The
 * static helpers flatten the JSON's art and read segment points from it.
 */
#include "PluginHarness.h"

#include "export/JsonWriter.h"
#include "plugins/ParameterRecord.h"

namespace quorvane::test {

host::Host& PluginHarness::StartHost(host::HostOptions options) {
  // Stopping first lets a test call StartHost repeatedly, since each earlier host is shut down and
  // checked before it is replaced.
  StopHost();
  options.pluginsDir = QUORVANE_TEST_PLUGINS_DIR;
  // A seed given by the caller is kept; only an unset one takes the fixed default.
  options.seed = options.seed.value_or(20261213u);
  options.printAlerts = false;
  options.strict = true;
  host_ = std::make_unique<host::Host>(options);
  host_->start();
  return *host_;
}

void PluginHarness::StopHost() {
  if (host_) {
    host_->shutdown();
    EXPECT_EQ(host_->contractViolation(), std::nullopt);
  }
  host_.reset();
}

void PluginHarness::Prepare(const Settings& settings) {
  ASSERT_FALSE(host_->filters().empty());
  // The block starts out holding the record's defaults. Each setting then overwrites one field by
  // name, so settings not listed keep their defaults.
  const std::span<std::byte> block = host_->prepareFilterParameters(0);
  const int32_t swatches = static_cast<int32_t>(host_->document().swatches().count());
  for (const auto& [name, value] : settings) {
    const auto problem =
        host::setField(host_->pluginResources(0).filterParameters, block, name, value, swatches);
    // The message names the setting that failed and the host's reason.
    ASSERT_FALSE(problem.has_value()) << name << "=" << value << ": " << *problem;
  }
}

HostErr PluginHarness::Go() {
  return host_->runFilterGo(0);
}

Json PluginHarness::Render(const Settings& settings, const std::function<void(host::Host&)>& setup,
                           host::HostOptions options) {
  StartHost(std::move(options));
  // An empty std::function means no setup, so the call is skipped rather than thrown.
  if (setup) {
    setup(*host_);
  }
  Prepare(settings);
  const HostErr result = Go();
  EXPECT_EQ(result, kHostNoErr);
  return DocumentJson();
}

Json PluginHarness::DocumentJson() const {
  return Json::parse(host::writeJson(host_->document()));
}

std::vector<Json> PluginHarness::AllArt(const Json& document) {
  std::vector<Json> art;
  for (const Json& layer : document["layers"]) {
    for (const Json& object : layer["art"]) {
      art.push_back(object);
    }
  }
  return art;
}

namespace {
Point PointOf(const Json& art, size_t segment, const char* key) {
  const Json& p = art.at("segments").at(segment).at(key);
  return {p.at(0).get<double>(), p.at(1).get<double>()};
}
} // namespace

Point PluginHarness::Anchor(const Json& art, size_t segment) {
  return PointOf(art, segment, "anchor");
}
Point PluginHarness::In(const Json& art, size_t segment) {
  return PointOf(art, segment, "in");
}
Point PluginHarness::Out(const Json& art, size_t segment) {
  return PointOf(art, segment, "out");
}

} // namespace quorvane::test
