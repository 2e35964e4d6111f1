// Output files appear whole or not at all.
#include "export/OutputFile.h"
#include "plugins/HostError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace quorvane::host {
namespace {

namespace fs = std::filesystem;

class OutputFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qv-output-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string contents(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
};

TEST_F(OutputFileTest, ReplacesTheFileAndLeavesNothingElse) {
  const fs::path target = dir_ / "grid.svg";
  writeOutput(target.string(), "first");
  writeOutput(target.string(), "second");
  EXPECT_EQ(contents(target), "second");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(OutputFileTest, AnUnwritablePathIsNamedAndLeavesNoFile) {
  const fs::path target = dir_ / "missing" / "grid.svg";
  try {
    writeOutput(target.string(), "data");
    FAIL() << "wrote into a missing folder";
  } catch (const HostError& e) {
    EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(dir_ / "missing"));

  // A folder in the way of the file: the rename fails and the temporary file goes again.
  fs::create_directories(dir_ / "taken" / "child");
  EXPECT_THROW(writeOutput((dir_ / "taken").string(), "data"), HostError);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

} // namespace
} // namespace quorvane::host
