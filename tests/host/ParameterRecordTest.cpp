// Setting fields of a parameter block by name, as the command line does.
#include "plugins/ParameterRecord.h"
#include "plugins/MemoryManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace quorvane::host {
namespace {

// The layout has six 4-byte fields in a 24-byte block. SetUp allocates a block of that size
// through MemoryManager, and block_ views the handle's bytes, so each write through block_ is a
// write to the handle.
class ParameterRecordTest : public ::testing::Test {
protected:
  void SetUp() override {
    layout_ = parsePluginResources(R"({"filterParameters": {"size": 24, "fields": [
      {"name": "frames", "offset": 0, "type": "int", "default": 19, "min": 0, "max": 300},
      {"name": "rotation", "offset": 4, "type": "real", "default": 0, "min": -360, "max": 360},
      {"name": "templateLayer", "offset": 8, "type": "flag", "default": 0},
      {"name": "lineWidth", "offset": 12, "type": "real", "default": 1},
      {"name": "frameFillParam", "offset": 16, "type": "int", "default": 2, "min": 0,
       "maxIsSwatchCount": true},
      {"name": "dialogLeft", "offset": 20, "type": "int"}]}})",
                                   "m")
                  .filterParameters;
    // An ASSERT in SetUp ends the test here if allocation fails, before block_ would be taken from
    // a null handle.
    ASSERT_EQ(memory_.newHandle(layout_.size, &handle_), kHostNoErr);
    block_ = memory_.bytes(handle_);
  }

  // memcpy reads the 4 bytes at any offset without alignment or aliasing trouble; the value is in
  // host byte order, as the record stores it.
  int32_t intAt(size_t offset) const {
    int32_t v;
    std::memcpy(&v, block_.data() + offset, 4);
    return v;
  }
  float realAt(size_t offset) const {
    float v;
    std::memcpy(&v, block_.data() + offset, 4);
    return v;
  }

  RecordLayout layout_;
  MemoryManager memory_;
  HostMemoryHandle handle_ = nullptr;
  std::span<std::byte> block_;
};

// dialogLeft at offset 20 has no default, so writeDefaults leaves its bytes as allocation filled
// them, and the test checks only the first byte against kFillByte.
TEST_F(ParameterRecordTest, DefaultsAreWrittenAndFieldsWithoutOneKeepTheFillPattern) {
  writeDefaults(layout_, block_);
  EXPECT_EQ(intAt(0), 19);
  EXPECT_EQ(realAt(12), 1.0f);
  EXPECT_EQ(intAt(16), 2);
  EXPECT_EQ(static_cast<unsigned char>(block_[20]), MemoryManager::kFillByte);
}

TEST_F(ParameterRecordTest, ValuesAreParsedByTypeAndCheckedAgainstTheRange) {
  struct Case {
    const char* field;
    const char* text;
    const char* error; // null: accepted
  };
  const Case cases[] = {
      {"frames", "300", nullptr},
      {"frames", "+7", nullptr},
      {"frames", "301", "out of range, allowed 0 to 300"},
      {"frames", "-1", "out of range, allowed 0 to 300"},
      {"frames", "99999999999999999999", "out of range"},
      {"frames", "2.5", "not an integer"},
      {"frames", "", "not an integer"},
      {"frames", "+-3", "not an integer"},
      {"frames", "12abc", "not an integer"},
      {"rotation", "-360", nullptr},
      {"rotation", "1e2", nullptr},
      {"rotation", "360.5", "out of range, allowed -360 to 360"},
      {"rotation", "nan", "not a finite number"},
      {"rotation", "inf", "not a finite number"},
      {"rotation", "0x10", "not a finite number"},
      {"templateLayer", "on", nullptr},
      {"templateLayer", "FALSE", nullptr},
      {"templateLayer", "2", "not a flag, allowed 0 or 1"},
      {"lineWidth", "-12345.5", nullptr},
      {"lineWidth", "1e39", "out of range, allowed -3.4028235e+38 to 3.4028235e+38"},
      {"frameFillParam", "14", nullptr},
      {"frameFillParam", "15", "out of range, allowed 0 to 14"},
      {"dialogLeft", "-2147483648", nullptr},
      {"dialogLeft", "2147483648", "out of range, allowed -2147483648 to 2147483647"},
      {"noSuchField", "1", "unknown field"},
  };
  for (const Case& c : cases) {
    // The last argument, 14, is the bound that frameFillParam's maxIsSwatchCount takes: "14"
    // passes and "15" is refused with "allowed 0 to 14". dialogLeft, which has no min or max, gets
    // the full int32 range, and lineWidth gets the float range.
    const std::optional<std::string> error = setField(layout_, block_, c.field, c.text, 14);
    // value_or puts in a placeholder, so a value accepted by mistake fails the find and is
    // printed, instead of dereferencing an empty optional.
    if (c.error)
      EXPECT_NE(error.value_or("(accepted)").find(c.error), std::string::npos)
          << c.field << "=" << c.text << ": " << error.value_or("(accepted)");
    else
      EXPECT_FALSE(error.has_value()) << c.field << "=" << c.text << ": " << *error;
  }
}

TEST_F(ParameterRecordTest, AcceptedValuesAreStoredAndRefusedOnesLeaveTheBlockAlone) {
  writeDefaults(layout_, block_);
  ASSERT_FALSE(setField(layout_, block_, "frames", "30", 14));
  ASSERT_FALSE(setField(layout_, block_, "rotation", "-12.25", 14));
  ASSERT_FALSE(setField(layout_, block_, "templateLayer", "true", 14));
  // setField returns a message for a refused value, hence ASSERT_TRUE; frames must still read 30
  // afterwards.
  ASSERT_TRUE(setField(layout_, block_, "frames", "500", 14));
  EXPECT_EQ(intAt(0), 30);
  EXPECT_EQ(realAt(4), -12.25f);
  // The flag text "true" is stored as the int 1.
  EXPECT_EQ(intAt(8), 1);

  const nlohmann::json record = recordToJson(layout_, block_);
  EXPECT_EQ(record["frames"], 30);
  EXPECT_EQ(record["rotation"], -12.25);
  EXPECT_EQ(record["templateLayer"], 1);
  ASSERT_FALSE(setField(layout_, block_, "rotation", "0.85", 14));
  // rotation holds the float 0.85f, and recordToJson writes it as 0.85 rather than the longer
  // decimal of the float widened to double.
  EXPECT_EQ(recordToJson(layout_, block_)["rotation"].dump(), "0.85"); // not 0.8500000238...
}

// A bound that is not a float (0.3) still admits itself: the value is checked as stored, so
// whatever --set accepts, the state file's check accepts too.
TEST(ParameterRecordBoundsTest, ABoundIsCheckedAsTheFloatItIsStoredAs) {
  // Neither 0.1 nor 0.3 is exactly a float, so the bounds become the floats nearest to them.
  const RecordLayout layout = parsePluginResources(R"({"filterParameters": {"size": 4, "fields": [
      {"name": "fade", "offset": 0, "type": "real", "default": 0.2, "min": 0.1, "max": 0.3}]}})",
                                                   "m")
                                  .filterParameters;
  std::vector<std::byte> block(4);
  writeDefaults(layout, block);
  // "0.3" parses to the same float as the max, so it is accepted, and checkRecord, given 0
  // swatches, finds no fault; "0.30001" as a float lies above it and is refused.
  ASSERT_FALSE(setField(layout, block, "fade", "0.3", 0));
  EXPECT_FALSE(checkRecord(layout, block, 0).has_value());
  EXPECT_TRUE(setField(layout, block, "fade", "0.30001", 0).has_value());
}

} // namespace
} // namespace quorvane::host
