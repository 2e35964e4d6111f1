// The state file tests' records, files and a folder of their own for each test.
#pragma once

#include "state/StateStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quorvane::host {

namespace fs = std::filesystem;

// The fields mirror the layout parsed in SetUp: count at offset 0, scale at 4, guides at 8 and
// swatch at 12, for 16 bytes in all.
struct Record {
  int32_t count;
  float scale;
  int32_t guides;
  int32_t swatch;
};

// The bytes are copied as they lie in memory, so they follow the host's byte order.
inline std::vector<std::byte> bytesOf(const Record& r) {
  std::vector<std::byte> out(sizeof r);
  std::memcpy(out.data(), &r, sizeof r);
  return out;
}

// The whole file is read in binary mode. A file that cannot be opened reads as an empty string.
inline std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

class StateFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Each test gets a folder named after itself. It is removed first, so anything left by an
    // earlier run cannot change the outcome.
    folder_ =
        fs::path(::testing::TempDir()) /
        ("qvstate-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    layout_ = parsePluginResources(R"({"filterParameters": {"size": 16, "fields": [
      {"name": "count", "offset": 0, "type": "int", "item": 10, "min": 0, "max": 10},
      {"name": "scale", "offset": 4, "type": "real", "item": 11},
      {"name": "guides", "offset": 8, "type": "flag"},
      {"name": "swatch", "offset": 12, "type": "int", "min": 0, "maxIsSwatchCount": true}]}})",
                                   "m")
                  .filterParameters;
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A fresh store is built on each call, over folder_ and the plug-in name "TestPlugin".
  StateStore store() const { return StateStore(folder_, "TestPlugin"); }

  fs::path folder_;
  RecordLayout layout_;
  // Every value lies within the layout's limits, so good_ loads without a warning.
  const Record good_{7, 2.5f, 1, 3};
};

} // namespace quorvane::host
