// Broken modules in the plug-ins folder beside good ones: each is named in one clear problem, the
// host keeps running, the good plug-in still works and shutting down is clean.
#include "ContractWatch.h"
#include "plugins/Host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace quorvane::host {
namespace {

namespace fs = std::filesystem;

struct Broken {
  const char* module;
  const char* problem;         // the one start-up problem, after "<module>"
  const char* violation;       // the call strict mode names; null: none
  const char* shutdownProblem; // a second line at shutdown, after "<module>"; null: none
};

// Every kind of broken module, with what the host says about it.
const Broken kBroken[] = {
    {"NoEntryPlugin.aip", ": the module exports no entry point \"PluginMain\"", nullptr, nullptr},
    {"FailingStartupPlugin.aip", ": plug-in failed to start: 'FAIL'", nullptr, nullptr},
    {"WrongVersionPlugin.aip",
     ": plug-in failed to start: 'S!Fd' (it asked for \"AI Art Suite\" version 99, which this "
     "host does not offer)",
     "SP Basic Suite/AcquireSuite", nullptr},
    {"ErrorEverywherePlugin.aip",
     ": notification \"AI Application Started Notifier\" failed: 'BAD!'", nullptr,
     ": plug-in failed to shut down: 'BAD!'"},
};

class BrokenPluginsTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() /
        ("qv-broken-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    reset();
  }
  void TearDown() override { fs::remove_all(dir_); }

  void reset() {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void add(const fs::path& module, const char* name) { fs::copy_file(module, dir_ / name); }
  void addBroken(const Broken& broken) {
    add(fs::path(QV_FIXTURE_MODULES) / broken.module, broken.module);
  }

  std::unique_ptr<Host> start() {
    HostOptions options;
    options.pluginsDir = dir_;
    options.seed = 1;
    options.printAlerts = false;
    options.strict = true;
    auto host = std::make_unique<Host>(options);
    host->start();
    return host;
  }

  // The problems that name the module.
  static std::vector<std::string> problemsOf(const Host& host, const std::string& module) {
    std::vector<std::string> found;
    for (const std::string& problem : host.problems())
      if (problem.find(module) != std::string::npos)
        found.push_back(problem);
    return found;
  }

  static bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
  }

  // After shutdown: nothing held, nothing loaded.
  static void expectCleanShutdown(Host& host) {
    host.shutdown();
    EXPECT_FALSE(host.started());
    EXPECT_EQ(host.suites().outstanding(), 0u);
    for (const auto& plugin : host.plugins())
      EXPECT_FALSE(plugin->module.has_value()) << plugin->file;
  }

  fs::path dir_;
};

TEST_F(BrokenPluginsTest, EachBrokenModuleIsNamedOnceAndTheTestPlugInStillWorks) {
  for (const Broken& broken : kBroken) {
    SCOPED_TRACE(broken.module);
    reset();
    addBroken(broken);
    add(QV_TEST_PLUGIN, "TestPlugin.aip");
    ContractViolations observed;
    std::unique_ptr<Host> host = start();

    ASSERT_EQ(host->problems().size(), 1u);
    EXPECT_TRUE(endsWith(host->problems()[0], broken.module + std::string(broken.problem)))
        << host->problems()[0];
    const std::optional<std::string> violation = host->contractViolation();
    ASSERT_EQ(violation.has_value(), broken.violation != nullptr);
    if (violation) {
      EXPECT_EQ(violation->rfind(std::string(broken.violation) + ": " + broken.module, 0), 0u)
          << *violation;
      EXPECT_EQ(observed.seen(), std::vector<std::string>{*violation});
    }

    // The test plug-in started, registered its filter alone, heard the start and draws.
    ASSERT_EQ(host->filters().size(), 1u);
    EXPECT_EQ(host->filters()[0].title, "Test Filter...");
    // Two subscriptions of its own, and two of the module that fails every later message.
    EXPECT_EQ(host->notifiers().size(), broken.shutdownProblem ? 4u : 2u);
    ASSERT_FALSE(host->alerts().empty());
    EXPECT_EQ(host->alerts()[0].text, "started");
    host->prepareFilterParameters(0);
    EXPECT_EQ(host->runFilterGo(0), kHostNoErr);
    EXPECT_EQ(host->document().pathCount(), 3u);

    expectCleanShutdown(*host);
    EXPECT_EQ(host->alerts().back().text, "shutting down");
    const std::vector<std::string> problems = problemsOf(*host, broken.module);
    if (broken.shutdownProblem) {
      ASSERT_EQ(problems.size(), 3u); // started failed, shutdown notification, shutdown
      EXPECT_NE(problems[1].find("\"AI Application Shutdown Notifier\" failed: 'BAD!'"),
                std::string::npos)
          << problems[1];
      EXPECT_TRUE(endsWith(problems[2], broken.module + std::string(broken.shutdownProblem)))
          << problems[2];
    } else {
      EXPECT_EQ(problems.size(), 1u);
    }
    EXPECT_EQ(host->problems().size(), problems.size()); // the test plug-in has none
  }
}

TEST_F(BrokenPluginsTest, TheRealPlugInRunsBesideEveryBrokenModule) {
  for (const Broken& broken : kBroken)
    addBroken(broken);
  add(QV_QUORVANE_PLUGIN, "Quorvane.aip");
  ContractViolations observed;
  std::unique_ptr<Host> host = start();

  for (const Broken& broken : kBroken) {
    const std::vector<std::string> problems = problemsOf(*host, broken.module);
    ASSERT_EQ(problems.size(), 1u) << broken.module;
    EXPECT_TRUE(endsWith(problems[0], broken.module + std::string(broken.problem))) << problems[0];
  }
  EXPECT_EQ(host->problems().size(), std::size(kBroken));
  // The first misuse was the request for a missing version (the integration tests show the real
  // plug-in on its own is clean).
  ASSERT_EQ(observed.seen().size(), 1u);
  EXPECT_EQ(observed.seen()[0].rfind("SP Basic Suite/AcquireSuite: WrongVersionPlugin.aip", 0), 0u)
      << observed.seen()[0];

  ASSERT_EQ(host->filters().size(), 1u);
  EXPECT_EQ(host->plugins()[host->filters()[0].plugin]->file.filename(), "Quorvane.aip");
  host->prepareFilterParameters(0);
  EXPECT_EQ(host->runFilterGo(0), kHostNoErr);
  EXPECT_GT(host->document().pathCount(), 0u);

  expectCleanShutdown(*host);
  EXPECT_EQ(problemsOf(*host, "Quorvane.aip").size(), 0u);
}

} // namespace
} // namespace quorvane::host
