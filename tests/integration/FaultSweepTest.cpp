// Every suite call the plug-in makes is made to fail in turn, once and from then on. The plug-in
// must end the step with that code and leave the art it made, and the host's undo must give back
// the document byte for byte. QUORVANE_SWEEP=full sweeps full-size grids (scripts/sweep.sh).
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>

#include "DialogSteps.h"
#include "PluginHarness.h"
#include "export/JsonWriter.h"

namespace quorvane::test {
namespace {

constexpr HostErr kSweepFailure = HOST_FOURCC('S', 'W', 'E', 'P');

bool FullSweep() {
  const char* scale = std::getenv("QUORVANE_SWEEP");
  return scale != nullptr && std::string(scale) == "full";
}

// Both grid types with every feature on: colour runs on all four attributes, random opacity,
// handles and widths, a pattern mode, a template layer, rotation and the VP marker as guides.
Settings EveryFeature(int gridType) {
  const bool full = FullSweep();
  return {{"gridType", std::to_string(gridType)},
          {"frames", full ? "19" : "3"},
          {"projectionLines", full ? "10" : "3"},
          {"projectionLines2", full ? "10" : "2"},
          {"overlayGrill", "1"},
          {"patternMode", "3"},
          {"frameFillMode", "2"},
          {"frameStrokeMode", "3"},
          {"lineFillMode", "4"},
          {"lineStrokeMode", "1"},
          {"randomOpacity", "1"},
          {"randomInOut", "1"},
          {"inAmount", "5"},
          {"outAmount", "-5"},
          {"randomWidth", "1"},
          {"scaleLineWidth", "1"},
          {"templateLayer", "1"},
          {"rotation", "30"},
          {"vpAsGuide", "1"}};
}

// Calls whose failure the generator lets pass: the page size, view and view centre (the run
// goes on with what the host left), the template state of the new layer, the opacity set at
// creation, and the style and swatch reads and writes of the colour runs and line widths. A
// failure anywhere else must end the step with the host's code.
bool Absorbed(host::SuiteFunction function) {
  static const std::set<std::string_view> absorbed = {
      "AI Document Suite/GetDocumentPageSize",
      "AI Document View Suite/GetNthDocumentView",
      "AI Document View Suite/GetDocumentViewCenter",
      "AI Layer Suite/SetLayerIsTemplate",
      "AI Blend Style Suite/SetOpacity",
      "AI Path Style Suite/GetPathStyle",
      "AI Path Style Suite/SetPathStyle",
      "AI Swatch List Suite/GetSwatchColor",
      "AI Path Suite/GetPathSegments"};
  return absorbed.contains(host::suiteFunctionName(function));
}

class FaultSweepTest : public PluginHarness {
protected:
  std::string DocumentBytes() const { return host::writeJson(host_->document()); }

  // Takes back every message's changes.
  void UndoAll() {
    while (host_->document().undo()) {
    }
  }

  size_t PathCount() const { return host_->document().pathCount(); }

  // Runs `step` on a fresh host with the Nth call failing, for N = 1, 1 + stride, ... until a
  // run in which no call failed. `check` sees each failed run before it is undone. Returns how
  // many call points were swept.
  template <class Prepare, class Step, class Check>
  uint64_t Sweep(bool sticky, uint64_t stride, Prepare prepare, Step step, Check check) {
    uint64_t swept = 0;
    for (uint64_t nth = 1;; nth += stride) {
      SCOPED_TRACE("call " + std::to_string(nth) + (sticky ? " and every later one" : ""));
      StartHost();
      prepare();
      const std::string before = DocumentBytes();
      host_->faults().arm(host::FaultInjector::kAnyFunction, nth, kSweepFailure, sticky);
      const HostErr result = step();
      const bool failed = host_->faults().injected() > 0;
      host_->faults().disarm();
      if (!failed) {
        EXPECT_EQ(result, kHostNoErr);
        return swept;
      }
      ++swept;
      const std::optional<host::SuiteFunction> function = host_->faults().firstFailed();
      SCOPED_TRACE(function ? std::string(host::suiteFunctionName(*function)) : "?");
      check(nth, result);
      UndoAll();
      EXPECT_EQ(DocumentBytes(), before) << "undo did not give back the document";
      if (::testing::Test::HasFailure()) {
        return swept; // one clear failure is enough to read
      }
    }
  }
};

TEST_F(FaultSweepTest, EveryFailingCallEndsTheGoStepAndLeavesItsArtToUndo) {
  for (int gridType : {0, 1}) {
    for (bool sticky : {false, true}) {
      SCOPED_TRACE("grid type " + std::to_string(gridType));
      size_t lastCount = 0;
      const uint64_t points = Sweep(
          sticky, 1, [&] { Prepare(EveryFeature(gridType)); }, [&] { return Go(); },
          [&](uint64_t, HostErr result) {
            if (result == kHostNoErr && Absorbed(*host_->faults().firstFailed())) {
              return;
            }
            EXPECT_EQ(result, kSweepFailure);
            // The art made before the failure stays: a later failure leaves at least as much.
            EXPECT_GE(PathCount(), lastCount);
            lastCount = PathCount();
          });
      EXPECT_GT(points, 50u);
      std::cout << "[ sweep ] go step, grid type " << gridType << (sticky ? ", sticky" : ", once")
                << ": " << points << " call points\n";
    }
  }
}

// A whole session: the dialog opens with its preview, a preset is picked, Tumble pressed, VP1
// dragged, then OK and the go step, or Cancel. Failures inside the dialog may be absorbed by
// the preview (it draws again on the next change), but whatever the session returns, the host's
// undo gives back the document. The quick run fails every 23rd of its ~3,400 call points; the
// full sweep fails each.
TEST_F(FaultSweepTest, EveryFailingCallInADialogSessionIsSurvived) {
  for (bool ok : {true, false}) {
    for (bool sticky : {false, true}) {
      const uint64_t points = Sweep(
          sticky, FullSweep() ? 1 : 23, [&] { Prepare({}); },
          [&]() -> HostErr {
            const HostPoint mouse = host_->document().view(0).toView({150, 300});
            StepDriver driver(
                {Pick(55, 17), Click(67), UserAction::track(94, mouse), ok ? Ok() : Cancel()});
            host_->setDialogDriver(&driver);
            const HostErr result = host_->runFilterGetParameters(0);
            host_->setDialogDriver(nullptr);
            if (!ok || result != kHostNoErr) {
              return result == kHostCancelErr && !ok ? kHostNoErr : result;
            }
            return Go();
          },
          [&](uint64_t, HostErr result) {
            EXPECT_TRUE(result == kSweepFailure || result == kHostNoErr) << result;
          });
      EXPECT_GT(points, 50u);
      std::cout << "[ sweep ] dialog session with " << (ok ? "OK" : "Cancel")
                << (sticky ? ", sticky" : ", once") << ": " << points << " call points\n";
    }
  }
}

} // namespace
} // namespace quorvane::test
