// Strict contract mode: a plug-in that misuses the host interface on purpose (and the test plug-in
// beside it, which holds every suite the misbehaving one borrows), one misuse per message.
#include "ContractWatch.h"
#include "TestEnvironment.h"
#include "app/HostSetup.h"
#include "files/Environment.h"
#include "hostapi/suites/PathSuite.h"
#include "plugins/Host.h"
#include "plugins/SuiteFunctions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace quorvane::host {
namespace {

namespace fs = std::filesystem;

// As the misbehaving plug-in reads it.
struct MisbehaveMessage {
  HostMessageData d;
  const HostPathSuite* path;
};

class ContractTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qv-contract-" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy_file(fs::path(QV_FIXTURE_MODULES) / "MisbehavingPlugin.aip",
                  dir_ / "MisbehavingPlugin.aip");
    fs::copy_file(QV_TEST_PLUGIN, dir_ / "TestPlugin.aip");
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::unique_ptr<Host> startHost(bool strict) {
    HostOptions options;
    options.pluginsDir = dir_;
    options.seed = 1;
    options.printAlerts = false;
    options.strict = strict;
    auto host = std::make_unique<Host>(options);
    host->start();
    EXPECT_TRUE(host->problems().empty());
    EXPECT_EQ(host->plugins().at(0)->file.filename(), "MisbehavingPlugin.aip");
    return host;
  }

  static HostErr misbehave(Host& host, const char* how) {
    MisbehaveMessage message{};
    message.path = static_cast<const HostPathSuite*>(
        host.suites().find(kHostPathSuite, kHostPathSuiteVersion));
    return host.sendMessage(0, "Misbehave", how, &message.d);
  }

  fs::path dir_;
};

TEST_F(ContractTest, TheFirstMisuseIsKeptWithTheNameOfTheCall) {
  struct Case {
    const char* how;
    HostErr result;      // the same with strict mode on and off
    const char* call;    // the call the violation names; null: none
    const char* problem; // more of the violation's text
  };
  const Case cases[] = {
      {"clean", kHostNoErr, nullptr, nullptr},
      {"unacquired", kHostNoErr, "AI Path Suite/GetPathSegmentCount",
       "MisbehavingPlugin.aip calls it without acquiring \"AI Path Suite\""},
      // The test plug-in still holds the path suite: the count is the plug-in's own.
      {"released", kHostNoErr, "AI Path Suite/GetPathSegmentCount",
       "MisbehavingPlugin.aip calls it after releasing \"AI Path Suite\""},
      {"released-value", kHostNoErr, "AI Real Math Suite/RealDivide",
       "after releasing \"AI Real Math Suite\""},
      {"unknown-suite", kHostSuiteNotFoundErr, "SP Basic Suite/AcquireSuite",
       "asks for \"AI No Such Suite\" version 1, a suite this host does not have"},
      {"unsupported-version", kHostSuiteNotFoundErr, "SP Basic Suite/AcquireSuite",
       "asks for \"AI Art Suite\" version 99; this host offers version 14"},
      {"release-unheld", kHostNoErr, "SP Basic Suite/ReleaseSuite",
       "releases \"AI Path Suite\" version 8, which it does not hold"},
      {"other-thread", kHostNoErr, "AI Art Suite/NewArt",
       "called on a thread that is not the host thread"},
      {"never-made-art", kHostBadArtErr, "AI Art Suite/GetArtBounds",
       sizeof(void*) == 8 ? "passes art handle 0xdead0000beef, which is no art of the document"
                          : "passes art handle 0xbeef, which is no art of the document"},
      {"removed-art", kHostBadArtErr, "AI Art Suite/DuplicateArt",
       "which is no art of the document"},
      {"two-misuses", kHostNoErr, "SP Basic Suite/AcquireSuite", "\"AI No Such Suite\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    for (const bool strict : {false, true}) {
      SCOPED_TRACE(strict ? "strict" : "not strict");
      ContractViolations observed;
      testing::internal::CaptureStderr();
      std::optional<std::string> violation;
      {
        std::unique_ptr<Host> host = startHost(strict);
        EXPECT_EQ(host->strict(), strict);
        EXPECT_EQ(misbehave(*host, c.how), c.result);
        violation = host->contractViolation();
        host->shutdown();
        EXPECT_EQ(host->contractViolation(), violation); // shutting down cleanly adds nothing
      }
      const std::string printed = testing::internal::GetCapturedStderr();
      if (!strict || !c.call) {
        EXPECT_EQ(violation, std::nullopt);
        EXPECT_TRUE(observed.seen().empty());
        EXPECT_EQ(printed, "");
        continue;
      }
      ASSERT_TRUE(violation.has_value());
      EXPECT_EQ(violation->rfind(std::string(c.call) + ": ", 0), 0u) << *violation;
      EXPECT_NE(violation->find(c.problem), std::string::npos) << *violation;
      // The message is named, except from a thread of the plug-in's own, where it is unknown.
      if (std::string(c.how) != "other-thread") {
        EXPECT_NE(violation->find("(message \"Misbehave\" \"" + std::string(c.how) + "\")"),
                  std::string::npos)
            << *violation;
      }
      EXPECT_EQ(observed.seen(), std::vector<std::string>{*violation});
      EXPECT_EQ(printed, "quorvane: contract violation: " + *violation + "\n");
    }
  }
}

TEST_F(ContractTest, EachSuiteFunctionBelongsToASuiteTheHostOffers) {
  // Strict mode finds a function's suite by the name before the '/': a name that matches no
  // offered suite would make every call of the function a violation.
  Host host(HostOptions{});
  for (const std::string_view function : kSuiteFunctionNames) {
    const std::string_view suite = function.substr(0, function.find('/'));
    EXPECT_FALSE(host.suites().versions(suite).empty()) << function;
  }
}

TEST_F(ContractTest, StrictModeIsSwitchedOnBySetupOrEnvironment) {
  const ScopedVariable restored("QUORVANE_STRICT", environmentVariable("QUORVANE_STRICT"));
  struct Case {
    bool setupFlag;
    const char* environment; // null: unset
    bool strict;
  };
  const Case cases[] = {
      {false, nullptr, false}, {false, "0", false},   {false, "yes", false},
      {false, "1", true},      {true, nullptr, true}, {true, "0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flag " << c.setupFlag << ", QUORVANE_STRICT="
                                    << (c.environment ? c.environment : "(unset)"));
    setVariable("QUORVANE_STRICT",
                c.environment ? std::optional<std::string>(c.environment) : std::nullopt);
    HostSetup setup;
    setup.pluginsDir = QV_TEST_PLUGIN_DIR;
    setup.quiet = true;
    setup.strict = c.setupFlag;
    std::ostringstream err;
    const std::unique_ptr<Host> started = host::startHost(setup, err);
    ASSERT_NE(started, nullptr) << err.str();
    EXPECT_EQ(started->strict(), c.strict);
  }
  // Options that say what they want are not overruled by the environment.
  setVariable("QUORVANE_STRICT", "1");
  HostOptions options;
  options.strict = false;
  EXPECT_FALSE(Host(options).strict());
}

} // namespace
} // namespace quorvane::host
