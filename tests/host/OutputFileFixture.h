// A folder of its own for each output file test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace quorvane::host {

namespace fs = std::filesystem;

// Each test gets a folder of its own under the system temporary folder, named by the run's random
// seed and the test's name, made before the test and removed with everything in it afterwards.
class OutputFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qv-output-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left from an earlier run with the same seed and test name is cleared first, so each
    // test starts with an empty folder, which the tests that count entries rely on.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
};

} // namespace quorvane::host
