// Records the dialog could leave, drawn at random and at the ends of every field's range,
// through the go step and through the dialog: whatever the values, the filter finishes and
// every coordinate and width it writes is a finite number.
//
// QUORVANE_FUZZ_RUNS=N draws N records (default 60); QUORVANE_FUZZ_SEED=S replays the record a
// failure names (scripts/sweep.sh runs a long series).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "DialogSteps.h"
#include "PluginHarness.h"
#include "plugins/ParameterRecord.h"

namespace quorvane::test {
namespace {

uint64_t EnvNumber(const char* name, uint64_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::strtoull(text, nullptr, 10) : fallback;
}

std::string Text(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

// Fields without bounds in the dialog (the line width) get this range.
constexpr double kUnboundedReach = 1e6;

class ParameterFuzzTest : public PluginHarness {
protected:
  const host::RecordLayout& Layout() const { return host_->pluginResources(0).filterParameters; }
  int32_t Swatches() const { return static_cast<int32_t>(host_->document().swatches().count()); }

  double Low(const host::RecordField& field) const {
    return field.min.value_or(field.type == host::FieldType::Flag ? 0 : -kUnboundedReach);
  }
  double High(const host::RecordField& field) const {
    if (field.maxIsSwatchCount) {
      return Swatches();
    }
    return field.max.value_or(field.type == host::FieldType::Flag ? 1 : kUnboundedReach);
  }

  // The fields a user can reach: those with a dialog item.
  template <class Choose> Settings Record(Choose choose) const {
    Settings settings;
    for (const host::RecordField& field : Layout().fields) {
      if (field.item) {
        settings.emplace_back(field.name, Text(choose(field)));
      }
    }
    return settings;
  }

  Settings RandomRecord(uint64_t seed) const {
    std::mt19937_64 random(seed);
    return Record([&](const host::RecordField& field) {
      const double low = Low(field);
      const double high = High(field);
      // Ends and zero are where the geometry breaks if it breaks, so they come up often.
      switch (std::uniform_int_distribution<int>(0, 5)(random)) {
      case 0:
        return low;
      case 1:
        return high;
      case 2:
        return std::clamp(0.0, low, high);
      default:
        break;
      }
      if (field.type == host::FieldType::Real) {
        return std::uniform_real_distribution<double>(low, high)(random);
      }
      return static_cast<double>(std::uniform_int_distribution<int64_t>(
          static_cast<int64_t>(low), static_cast<int64_t>(high))(random));
    });
  }

  // Every anchor, handle and stroke width in the document is finite.
  void ExpectFinite(const std::string& what) {
    const host::Document& document = host_->document();
    for (size_t i = 0; i < document.layerCount(); ++i) {
      for (uint32_t slot : document.layerAt(i).art) {
        const host::PathArt& path = document.artInSlot(slot);
        const bool finite = std::isfinite(path.style.strokeWidth) && std::isfinite(path.opacity) &&
                            std::all_of(path.segments.begin(), path.segments.end(),
                                        [](const HostPathSegment& s) { return host::isFinite(s); });
        if (!finite) {
          ADD_FAILURE() << what << ": a path with a coordinate or width that is not finite";
          return;
        }
      }
    }
  }

  // The record through the go step, then through the dialog (opened on it, Tumble, OK, go).
  void Exercise(const Settings& settings, const std::string& what) {
    StartHost();
    Prepare(settings);
    EXPECT_EQ(Go(), kHostNoErr) << what;
    ExpectFinite(what + ", go step");

    StartHost();
    Prepare(settings);
    StepDriver driver({Click(67), Ok()});
    host_->setDialogDriver(&driver);
    const HostErr result = host_->runFilterGetParameters(0);
    host_->setDialogDriver(nullptr);
    EXPECT_EQ(result, kHostNoErr) << what;
    EXPECT_EQ(Go(), kHostNoErr) << what;
    ExpectFinite(what + ", dialog");
  }
};

TEST_F(ParameterFuzzTest, EveryFieldAtEitherEndOfItsRange) {
  StartHost();
  const std::vector<host::RecordField> fields = Layout().fields;
  for (const host::RecordField& field : fields) {
    if (!field.item) {
      continue;
    }
    for (bool high : {false, true}) {
      const double value = high ? High(field) : Low(field);
      Exercise({{field.name, Text(value)}}, field.name + "=" + Text(value));
      if (HasFailure()) {
        return;
      }
    }
  }
  Exercise(Record([&](const host::RecordField& f) { return Low(f); }), "every field at its least");
  Exercise(Record([&](const host::RecordField& f) { return High(f); }), "every field at its most");
}

TEST_F(ParameterFuzzTest, RandomRecords) {
  const uint64_t only = EnvNumber("QUORVANE_FUZZ_SEED", 0);
  const uint64_t runs = only != 0 ? 1 : EnvNumber("QUORVANE_FUZZ_RUNS", 60);
  StartHost();
  for (uint64_t run = 0; run < runs; ++run) {
    const uint64_t seed = only != 0 ? only : 20261213 + run;
    Exercise(RandomRecord(seed), "record of QUORVANE_FUZZ_SEED=" + std::to_string(seed));
    if (HasFailure()) {
      return;
    }
  }
}

} // namespace
} // namespace quorvane::test
