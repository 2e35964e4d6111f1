// The plug-in's life in the host: start-up, registration, message routing, error alerts and
// how the go step treats its record and the document.
#include <cmath>
#include <cstring>
#include <optional>

#include "PluginHarness.h"
#include "plugins/ParameterRecord.h"

namespace quorvane::test {
namespace {

constexpr HostErr kTestFailure = HOST_FOURCC('T', 'E', 'S', 'T');
constexpr HostErr kOtherFailure = HOST_FOURCC('O', 'T', 'H', 'R');

class PluginShellTest : public PluginHarness {
protected:
  Json Record() {
    return host::recordToJson(host_->pluginResources(0).filterParameters,
                              host_->filterParameterBlock(0));
  }
};

TEST_F(PluginShellTest, StartupRegistersTheFilterAndTheAboutItem) {
  host::Host& host = StartHost();
  ASSERT_EQ(host.filters().size(), 1u);
  EXPECT_EQ(host.filters()[0].category, "QLM <Create>");
  EXPECT_EQ(host.filters()[0].title, "Quorvane...");

  const host::Menus& menus = host.menus();
  const auto group = menus.findGroup("TessmarkSoftwareLtd");
  ASSERT_TRUE(group.has_value());
  const size_t groupItem = *menus.groups()[*group].parentItem;
  EXPECT_EQ(menus.items()[groupItem].text, "About Tessmark Software Plug-ins");
  EXPECT_EQ(menus.items()[groupItem].group, host::Menus::kAboutGroup);

  size_t about = menus.items().size();
  for (size_t i = 0; i < menus.items().size(); ++i) {
    if (menus.items()[i].group == *group) {
      about = i;
    }
  }
  ASSERT_LT(about, menus.items().size());
  EXPECT_EQ(menus.items()[about].text, "Quorvane...");
  EXPECT_EQ(host.sendMenuGo(about), kHostNoErr);
  ASSERT_EQ(host.alerts().size(), 1u);
  EXPECT_EQ(host.alerts()[0].kind, host::Alert::Kind::About);
  EXPECT_EQ(host.alerts()[0].title, "About Quorvane");

  // Any other menu item shows nothing.
  EXPECT_EQ(host.sendMenuGo(groupItem), kHostNoErr);
  EXPECT_EQ(host.alerts().size(), 1u);
}

// A process may load and unload the module again and again: more often than a Windows process
// has thread-local storage slots (1,088), and it draws the same grid at the end as at the start.
TEST_F(PluginShellTest, TheModuleCanBeLoadedAgainAndAgainInOneProcess) {
  const Json first = Render();
  EXPECT_EQ(host_->document().pathCount(), 65u);
  for (int load = 0; load < 1100; ++load) {
    StartHost();
    ASSERT_EQ(host_->filters().size(), 1u) << "load " << load;
  }
  EXPECT_EQ(Render(), first);
}

TEST_F(PluginShellTest, AMissingSuiteFailsStartUpQuietly) {
  host::HostOptions options;
  options.omitSuites = {"AI Tag Suite/2"};
  host::Host& host = StartHost(options);
  EXPECT_TRUE(host.filters().empty());
  ASSERT_FALSE(host.problems().empty());
  EXPECT_NE(host.problems()[0].find("S!Fd"), std::string::npos) << host.problems()[0];
  EXPECT_TRUE(host.alerts().empty()); // a missing suite is a quiet code
}

TEST_F(PluginShellTest, UnknownMessagesAreAnsweredWithZero) {
  host::Host& host = StartHost();
  HostMessageData message{};
  EXPECT_EQ(host.sendMessage(0, kHostInterfaceCaller, "Frobnicate", &message), kHostNoErr);
  EXPECT_EQ(host.sendMessage(0, "Nobody", "Nothing", &message), kHostNoErr);
  EXPECT_EQ(host.sendMessage(0, kHostPropertiesCaller, kHostAcquirePropertySelector, &message),
            kHostNoErr);
  EXPECT_TRUE(host.alerts().empty());
}

TEST_F(PluginShellTest, AFailingGoStepReportsOnceAndKeepsTheArtMadeBeforeIt) {
  StartHost();
  Prepare({});
  host_->faults().arm("AI Shape Construction Suite/NewRect", 5, kTestFailure);
  EXPECT_EQ(Go(), kTestFailure);
  EXPECT_EQ(AllArt(DocumentJson()).size(), 4u);
  // Reported by the plug-in object and by the entry point: the repeat rule leaves one alert.
  ASSERT_EQ(host_->alerts().size(), 1u);
  EXPECT_EQ(host_->alerts()[0].text, "Quorvane...");

  // The same failure again within 5 seconds shows nothing new; a different one does.
  host_->faults().arm("AI Art Suite/NewArt", 1, kTestFailure);
  EXPECT_EQ(Go(), kTestFailure);
  EXPECT_EQ(host_->alerts().size(), 1u);
  host_->faults().arm("AI Art Suite/NewArt", 1, kOtherFailure);
  EXPECT_EQ(Go(), kOtherFailure);
  EXPECT_EQ(host_->alerts().size(), 2u);

  // Quiet codes are never shown.
  host_->faults().arm("AI Art Suite/NewArt", 1, kHostCancelErr);
  EXPECT_EQ(Go(), kHostCancelErr);
  EXPECT_EQ(host_->alerts().size(), 2u);
}

TEST_F(PluginShellTest, AGoMessageWithoutARecordIsAnError) {
  host::Host& host = StartHost();
  EXPECT_EQ(host.runFilterGo(0), kHostCantErr);
  EXPECT_EQ(AllArt(DocumentJson()).size(), 0u);
  EXPECT_EQ(host.alerts().size(), 1u);
}

TEST_F(PluginShellTest, APreviewInTheDocumentIsTheResultOfTheNextGoStepOnly) {
  StartHost();
  Prepare({{"previewPresent", "1"}});
  EXPECT_EQ(Go(), kHostNoErr);
  EXPECT_EQ(AllArt(DocumentJson()).size(), 0u);
  EXPECT_EQ(Record()["previewPresent"], 0);
  EXPECT_EQ(Record()["runFromFilter"], 1);
  // Repeated without the dialog, the filter generates in full.
  EXPECT_EQ(Go(), kHostNoErr);
  EXPECT_EQ(AllArt(DocumentJson()).size(), 65u);
}

TEST_F(PluginShellTest, HostUndoTakesBackTheWholeGoStep) {
  StartHost();
  Prepare({{"templateLayer", "1"}});
  ASSERT_EQ(Go(), kHostNoErr);
  const Json after = DocumentJson();
  ASSERT_EQ(after["layers"].size(), 2u);
  ASSERT_TRUE(host_->document().undo());
  const Json undone = DocumentJson();
  EXPECT_EQ(undone["layers"].size(), 1u);
  EXPECT_TRUE(AllArt(undone).empty());
  ASSERT_TRUE(host_->document().redo());
  EXPECT_EQ(DocumentJson(), after);
}

TEST_F(PluginShellTest, AFailedLayerInsertionEndsTheRunBeforeAnyArt) {
  StartHost();
  Prepare({{"templateLayer", "1"}});
  host_->faults().arm("AI Layer Suite/InsertLayer", 1, kTestFailure);
  EXPECT_EQ(Go(), kTestFailure);
  EXPECT_TRUE(AllArt(DocumentJson()).empty());
}

TEST_F(PluginShellTest, AnUnknownGridTypeStillDrawsTheRunsRandomPointAndLayer) {
  StartHost();
  Prepare({{"templateLayer", "1"}});
  // The dialog never offers this value, but a stored record may hold anything.
  const int32_t gridType = 2;
  const auto* field = host_->pluginResources(0).filterParameters.field("gridType");
  std::memcpy(host_->filterParameterBlock(0).data() + field->offset, &gridType, sizeof gridType);
  ASSERT_EQ(Go(), kHostNoErr);
  EXPECT_EQ(DocumentJson()["layers"].size(), 2u);
  EXPECT_EQ(host_->calls()["AI Random Suite/FloatRnd"], 2u);
  EXPECT_EQ(host_->calls()["AI Undo Suite/UndoChanges"], 1u);
}

// Records the dialog never makes, as a stored block may hold them: sides without lines or
// without a usable length are left empty instead of walking for ever. A size that is not a
// finite number gives points the host refuses: the step ends with its code, and what was drawn
// before it is all finite.
TEST_F(PluginShellTest, SidesWithoutAUsableLengthOrCountMakeNoLines) {
  struct Case {
    const char* what;
    const char* field;
    float realValue;
    int32_t intValue;
    HostErr result;
    std::optional<size_t> lines; // none: as far as the step got
  };
  const Case cases[] = {
      {"zero width", "gridWidth", 0.0f, 0, kHostNoErr, 22 + 2},
      {"width not a number", "gridWidth", std::nanf(""), 0, kHostBadParameterErr, std::nullopt},
      {"infinite height", "gridHeight", INFINITY, 0, kHostBadParameterErr, std::nullopt},
      {"negative line count", "projectionLines", 0, -5, kHostNoErr, 22 + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartHost();
    Prepare({});
    const auto* field = host_->pluginResources(0).filterParameters.field(c.field);
    std::byte* at = host_->filterParameterBlock(0).data() + field->offset;
    if (field->type == host::FieldType::Real) {
      std::memcpy(at, &c.realValue, sizeof c.realValue);
    } else {
      std::memcpy(at, &c.intValue, sizeof c.intValue);
    }
    ASSERT_EQ(Go(), c.result);
    size_t lines = 0;
    for (const Json& art : AllArt(DocumentJson())) {
      lines += art["segments"].size() == 2 ? 1 : 0;
      for (const Json& segment : art["segments"]) {
        // The dump writes a number that is not finite as null.
        EXPECT_TRUE(segment["anchor"][0].is_number() && segment["anchor"][1].is_number());
      }
    }
    if (c.lines) {
      EXPECT_EQ(lines, *c.lines);
    }
  }
}

} // namespace
} // namespace quorvane::test
