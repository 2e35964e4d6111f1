// The host with a real module: loading, start-up, messages, filters, menus and shutdown.
#include "plugins/Host.h"
#include "ModuleReaderWords.h"
#include "files/ExecutablePath.h"
#include "hostapi/suites/MenuSuite.h"
#include "plugins/HostError.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace quorvane::host {
namespace {

namespace fs = std::filesystem;

// A fixed seed is used, and printAlerts is turned off; the tests read alerts from host.alerts().
HostOptions testOptions(fs::path dir = QV_TEST_PLUGIN_DIR) {
  HostOptions options;
  options.pluginsDir = std::move(dir);
  options.seed = 1;
  options.printAlerts = false;
  return options;
}

std::vector<std::string> alertTexts(const Host& host) {
  std::vector<std::string> texts;
  for (const Alert& alert : host.alerts())
    texts.push_back(alert.text);
  return texts;
}

TEST(HostTest, StartUpRegistersTheFilterMenusAndNotifiesTheStart) {
  Host host(testOptions());
  host.start();
  EXPECT_TRUE(host.problems().empty());
  ASSERT_EQ(host.plugins().size(), 1u);
  EXPECT_EQ(host.plugins()[0]->name, "Test Plugin"); // as the plug-in named itself
  // The only alert after start is "started", which the plug-in produces when it is notified of the
  // start.
  EXPECT_EQ(alertTexts(host), std::vector<std::string>{"started"});

  ASSERT_EQ(host.filters().size(), 1u);
  const FilterInfo& filter = host.filters()[0];
  EXPECT_EQ(filter.category, "Test <Category>");
  EXPECT_EQ(filter.title, "Test Filter...");
  const Menus& menus = host.menus();
  // The filter's menuItem indexes menus.items(). That item's group leads to the category group,
  // whose parentItem is the category's own item inside kFilterGroup.
  const MenuItem& command = menus.items()[filter.menuItem];
  EXPECT_EQ(command.text, "Test Filter...");
  EXPECT_EQ(command.filter, 0u);
  const MenuGroup& category = menus.groups()[command.group];
  const MenuItem& categoryItem = menus.items()[*category.parentItem];
  EXPECT_EQ(categoryItem.text, "Test <Category>");
  EXPECT_EQ(categoryItem.group, Menus::kFilterGroup);
  // The command is enabled only when the document-open condition is passed in.
  EXPECT_TRUE(menus.enabled(filter.menuItem, kHostIfDocumentIsOpen));
  EXPECT_FALSE(menus.enabled(filter.menuItem, 0));

  const std::optional<size_t> about = [&]() -> std::optional<size_t> {
    for (size_t i = 0; i < menus.items().size(); ++i)
      if (menus.items()[i].group == Menus::kAboutGroup)
        return i;
    return std::nullopt;
  }();
  ASSERT_TRUE(about.has_value());
  EXPECT_EQ(host.sendMenuGo(*about), kHostNoErr);
  ASSERT_EQ(host.alerts().size(), 2u);
  EXPECT_EQ(host.alerts()[1].kind, Alert::Kind::About);
  EXPECT_EQ(host.alerts()[1].title, "About Test");
  // An index equal to the item count is one past the end, so it is rejected with
  // kHostBadParameterErr.
  EXPECT_EQ(host.sendMenuGo(menus.items().size()), kHostBadParameterErr);
}

TEST(HostTest, TheFilterKeepsTheBlockThePlugInAllocated) {
  Host host(testOptions());
  host.start();
  EXPECT_EQ(host.filterParameters(0), nullptr);
  // Until a get-parameters message has run, no block exists, so Go is refused.
  EXPECT_EQ(host.runFilterGo(0), kHostCantErr); // no record yet
  ASSERT_EQ(host.runFilterGetParameters(0), kHostNoErr);
  const HostMemoryHandle block = host.filterParameters(0);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(host.filterParameterBlock(0).size(), 16u);

  ASSERT_EQ(host.runFilterGo(0), kHostNoErr);
  EXPECT_EQ(host.document().pathCount(), 3u); // the plug-in's default count
  // The call counter is keyed by suite/function name. Three NewRect calls made the three paths.
  EXPECT_EQ(host.calls()["AI Shape Construction Suite/NewRect"], 3u);
  // The next message gets the same block back, and the plug-in's undo takes its last run out.
  ASSERT_EQ(host.runFilterGetParameters(0), kHostNoErr);
  // The second message receives the same handle, not a fresh allocation.
  EXPECT_EQ(host.filterParameters(0), block);
  ASSERT_EQ(host.runFilterGo(0), kHostNoErr);
  EXPECT_EQ(host.document().pathCount(), 6u);
  // Undo removes only the second run, leaving the first run's three paths.
  EXPECT_TRUE(host.document().undo());
  EXPECT_EQ(host.document().pathCount(), 3u);
}

TEST(HostTest, PreparedParametersHoldTheDefaultsOfThePublishedLayout) {
  Host host(testOptions());
  host.start();
  // This fills the block without sending a get-parameters message. The int32 count sits at byte 0
  // and the float scale at byte 4, read back here with memcpy to avoid misaligned access.
  const std::span<std::byte> block = host.prepareFilterParameters(0);
  ASSERT_EQ(block.size(), 16u);
  int32_t count;
  float scale;
  std::memcpy(&count, block.data(), 4);
  std::memcpy(&scale, block.data() + 4, 4);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(scale, 1.5f);
  ASSERT_EQ(host.runFilterGo(0), kHostNoErr);
  EXPECT_EQ(host.document().pathCount(), 3u);
}

TEST(HostTest, AKeptRecordReplacesTheFiltersBlock) {
  Host host(testOptions());
  host.start();
  (void)host.prepareFilterParameters(0);
  const int32_t kept[4] = {5, 0x3F800000, 0, 0}; // count 5, scale 1.0
  host.setFilterParameterBlock(0, std::as_bytes(std::span(kept)));
  ASSERT_EQ(host.filterParameterBlock(0).size(), 16u);
  // Only one memory handle is live after the new block replaces the prepared one.
  EXPECT_EQ(host.memory().liveHandles(), 1u); // the block it replaced is gone
  ASSERT_EQ(host.runFilterGo(0), kHostNoErr);
  // The filter reads count 5 from the kept record.
  EXPECT_EQ(host.document().pathCount(), 5u);
}

TEST(HostTest, AMissingSuiteFailsTheStartAndTakesBackItsRegistrations) {
  HostOptions options = testOptions();
  // Leaving out a suite the plug-in needs makes its start fail. The single problem names the
  // module file and the quoted code, and every registration is taken back: no filters, no
  // notifiers, the menu groups back to 2 and all suites released.
  options.omitSuites = {"AI Tag Suite/2"};
  Host host(options);
  host.start();
  ASSERT_EQ(host.problems().size(), 1u);
  EXPECT_NE(host.problems()[0].find("TestPlugin.aip"), std::string::npos) << host.problems()[0];
  EXPECT_NE(host.problems()[0].find("'S!Fd'"), std::string::npos) << host.problems()[0];
  EXPECT_TRUE(host.filters().empty());
  EXPECT_TRUE(host.notifiers().empty());
  EXPECT_EQ(host.menus().groups().size(), 2u);
  EXPECT_TRUE(host.alerts().empty()); // a plug-in that did not start hears no notification
  EXPECT_EQ(host.suites().outstanding(), 0u);
}

TEST(HostTest, ShutdownNotifiesThenStopsThePlugInWhichReleasesItsSuites) {
  Host host(testOptions());
  host.start();
  EXPECT_GT(host.suites().outstanding(), 0u);
  // Shutdown sends the "shutting down" notification first, then stops the plug-in, which releases
  // every suite and unloads its module.
  host.shutdown();
  EXPECT_EQ(alertTexts(host), (std::vector<std::string>{"started", "shutting down"}));
  EXPECT_EQ(host.suites().outstanding(), 0u);
  EXPECT_FALSE(host.started());
  EXPECT_FALSE(host.plugins()[0]->module.has_value());
  HostMessageData message{};
  // After shutdown, any message is refused with kHostCantErr.
  EXPECT_EQ(host.sendMessage(0, kHostMenuCaller, kHostGoSelector, &message), kHostCantErr);
}

TEST(HostTest, ArmedFaultsFailTheChosenCalls) {
  struct Case {
    const char* function;
    uint64_t nth;
    bool sticky;
    size_t pathsMade; // of the plug-in's three
    uint64_t injected;
  };
  // With NewRect failing on call 2, one path exists when the filter stops. Call 4 is never
  // reached, so all three paths are made. A failing first call stops the filter before any path is
  // made. The sticky case fails call 3 and has injected only once, because the filter stops there.
  const Case cases[] = {
      {"AI Shape Construction Suite/NewRect", 2, false, 1, 1},
      {"AI Shape Construction Suite/NewRect", 4, false, 3, 0},
      {"*", 1, false, 0, 1}, // the plug-in's first call is its undo
      {"*", 3, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.function << " #" << c.nth);
    Host host(testOptions());
    host.start();
    host.prepareFilterParameters(0);
    host.faults().arm(c.function, c.nth, kHostCancelErr, c.sticky);
    EXPECT_EQ(host.runFilterGo(0), c.injected ? kHostCancelErr : kHostNoErr);
    EXPECT_EQ(host.document().pathCount(), c.pathsMade);
    EXPECT_EQ(host.faults().injected(), c.injected);
    host.faults().disarm();
  }
  Host host(testOptions());
  // An unknown function name or an nth of 0 is rejected, and so is looking up counts for an
  // unknown name.
  EXPECT_THROW(host.faults().arm("AI Art Suite/NoSuchCall", 1, kHostCantErr),
               std::invalid_argument);
  EXPECT_THROW(host.faults().arm("*", 0, kHostCantErr), std::invalid_argument);
  EXPECT_THROW((void)host.calls()["Nope/Nothing"], std::invalid_argument);
}

class PluginsFolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The folder is named per test, and remove_all first clears whatever an earlier run left
    // behind.
    dir_ = fs::temp_directory_path() /
           ("qv-plugins-" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
  }

  fs::path dir_;
};

// The file Ignored.txt lacks the .aip extension, so it is neither loaded nor reported. The two
// broken modules are reported by file name while Good.aip still starts.
TEST_F(PluginsFolderTest, BrokenModulesAreNamedAndTheOthersStillStart) {
  fs::copy_file(QV_TEST_PLUGIN, dir_ / "Good.aip");
  write("Broken.aip", "not a module");
  // The test program: a program of the platform's kind without resources of ours.
  fs::copy_file(executablePath().value(), dir_ / "NoResources.aip");
  write("Ignored.txt", "not a plug-in at all");
  Host host(testOptions(dir_));
  host.start();
  EXPECT_EQ(host.plugins().size(), 1u);
  EXPECT_EQ(host.filters().size(), 1u);
  ASSERT_EQ(host.problems().size(), 2u);
  EXPECT_NE(host.problems()[0].find(std::string("Broken.aip: ") + kNotAModule), std::string::npos)
      << host.problems()[0];
  EXPECT_NE(host.problems()[1].find(std::string("NoResources.aip: ") + kNoResources),
            std::string::npos)
      << host.problems()[1];
}

TEST_F(PluginsFolderTest, NoLoadableModuleIsAClearError) {
  auto startFailure = [](const fs::path& dir) -> std::string {
    Host host(testOptions(dir));
    try {
      host.start();
    } catch (const HostError& e) {
      return e.what();
    }
    return "started";
  };
  // When no module at all can load, start throws instead of recording problems. This covers a
  // missing folder, a folder with no .aip files and a folder whose only module is broken.
  EXPECT_NE(startFailure(dir_ / "missing").find("does not exist"), std::string::npos);
  EXPECT_NE(startFailure(dir_).find("no plug-in modules (*.aip)"), std::string::npos);
  write("Broken.aip", "x");
  EXPECT_NE(startFailure(dir_).find(std::string("Broken.aip: ") + kNotAModule), std::string::npos);
}

TEST(HostTest, OnlyOneHostAtATime) {
  Host first(testOptions());
  // Constructing a second host while the first is alive throws HostError.
  EXPECT_THROW(Host second(testOptions()), HostError);
}

} // namespace
} // namespace quorvane::host
