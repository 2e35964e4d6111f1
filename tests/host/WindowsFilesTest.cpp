// Files, folders and names on Windows: devices and hard links written in place, a run ended in
// the middle of a write leaving no temporary file, what is not a file refused, the state folder
// in %LOCALAPPDATA%, and UTF-8 names, environment and paths at the Win32 boundary.
#include "OutputFileFixture.h"
#include "TestEnvironment.h"
#include "dialogs/DialogScript.h"
#include "export/OutputFile.h"
#include "files/Environment.h"
#include "files/ExecutablePath.h"
#include "files/InputFile.h"
#include "files/Utf8Path.h"
#include "state/StateStore.h"
#include "text/WideText.h"

#include <windows.h>

#include <chrono>
#include <thread>

namespace quorvane::host {
namespace {

// The names a file has; the C library's stat, which std::filesystem asks, always says one.
DWORD linkCount(const fs::path& file) {
  HANDLE handle = ::CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
  BY_HANDLE_FILE_INFORMATION information{};
  const bool read = ::GetFileInformationByHandle(handle, &information);
  ::CloseHandle(handle);
  return read ? information.nNumberOfLinks : 0;
}

TEST_F(OutputFileTest, WritesThroughDevicesAndHardLinks) {
  // NUL in any folder is the null device: it takes the bytes, and nothing appears.
  writeOutput((dir_ / "NUL").string(), "discarded");
  EXPECT_TRUE(fs::is_empty(dir_));

  const fs::path first = dir_ / "first.svg";
  const fs::path second = dir_ / "second.svg";
  writeOutput(first.string(), "a longer old text");
  fs::create_hard_link(first, second);
  writeOutput(second.string(), "new");
  EXPECT_EQ(contents(first), "new");
  EXPECT_EQ(linkCount(first), 2u);
}

// The temporary is marked to be removed by the system when its handle closes: a run ended in
// the middle of a write (Ctrl-C, the task manager) leaves nothing behind.
TEST_F(OutputFileTest, ARunEndedWhileWritingLeavesNoTemporary) {
  const fs::path target = dir_ / "big.svg";
  std::wstring command =
      L"\"" + pathFromUtf8(QV_BIG_WRITE).wstring() + L"\" \"" + target.wstring() + L"\" 512";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  ASSERT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &child));
  // Writing: bytes in the temporary (it is marked just after it is made, before any is written).
  auto writing = [&] {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().starts_with(".qvtmp.") && entry.file_size(error) > 0 &&
          !error)
        return true;
    return false;
  };
  bool sawTemporary = false;
  for (int i = 0; i < 30000 && !sawTemporary; ++i) {
    sawTemporary = writing();
    if (!sawTemporary)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ::TerminateProcess(child.hProcess, 3);
  ::WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 0;
  ::GetExitCodeProcess(child.hProcess, &status);
  ::CloseHandle(child.hThread);
  ::CloseHandle(child.hProcess);
  ASSERT_TRUE(sawTemporary);
  ASSERT_EQ(status, 3u) << "the write ended before the process was";
  for (int i = 0; i < 250 && !fs::is_empty(dir_); ++i) // the system closes its handles
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST(InputFileWindowsTest, DevicesAndFoldersAreNotFilesToRead) {
  const auto kindOf = [](const fs::path& file) {
    try {
      readInputFile(file, 1 << 20);
    } catch (const InputFileError& e) {
      return e.kind();
    }
    return InputFileError::Kind::TooLarge; // read: not what any case expects
  };
  EXPECT_EQ(kindOf("NUL"), InputFileError::Kind::NotAFile);
  EXPECT_EQ(kindOf(fs::temp_directory_path()), InputFileError::Kind::NotAFile);
  EXPECT_EQ(kindOf(fs::temp_directory_path() / "qv-no-such-file"),
            InputFileError::Kind::CannotRead);
  try {
    readInputFile(fs::temp_directory_path() / "qv-no-such-folder" / "file", 1);
    ADD_FAILURE() << "read a file in a missing folder";
  } catch (const InputFileError& e) {
    EXPECT_STREQ(e.what(), "No such file or directory"); // as on Linux
  }
  const DialogScript script = readDialogScript("NUL");
  ASSERT_EQ(script.errors.size(), 1u);
  EXPECT_EQ(script.errors[0], "NUL: cannot read the dialog script: not a regular file");
}

TEST(StateFolderWindowsTest, IsQuorvaneInLocalAppData) {
  const ScopedVariable local("LOCALAPPDATA", "C:\\Users\\Zo\xC3\xAB\\AppData\\Local");
  EXPECT_EQ(defaultStateFolder().value().wstring(),
            L"C:\\Users\\Zo\u00EB\\AppData\\Local\\Quorvane");
  setVariable("LOCALAPPDATA", "AppData\\Local"); // relative: not a place to keep state
  EXPECT_FALSE(defaultStateFolder().has_value());
  setVariable("LOCALAPPDATA", std::nullopt);
  EXPECT_FALSE(defaultStateFolder().has_value());
  EXPECT_EQ(missingStateFolderReason(), "LOCALAPPDATA is not set to an absolute path");
}

TEST(Win32BoundaryTest, NamesAndVariablesAreUtf8) {
  EXPECT_EQ(pathFromUtf8("caf\xC3\xA9 \xF0\x9F\x98\x80").wstring(), L"caf\u00E9 \U0001F600");
  EXPECT_EQ(utf8FromPath(fs::path(L"\u4E2D\u6587")), "\xE4\xB8\xAD\xE6\x96\x87");
  EXPECT_THROW(pathFromUtf8("bad \xC3"), HostError);
  EXPECT_THROW(wideFromUtf8("bad \xFF"), HostError);

  const ScopedVariable variable("QV_TEST_TEXT", "\xC3\xA9\xE4\xB8\xAD");
  EXPECT_EQ(environmentVariable("QV_TEST_TEXT"), "\xC3\xA9\xE4\xB8\xAD");
  wchar_t wide[8] = {};
  ASSERT_EQ(::GetEnvironmentVariableW(L"QV_TEST_TEXT", wide, 8), 2u);
  EXPECT_EQ(std::wstring(wide), L"\u00E9\u4E2D");
  setVariable("QV_TEST_TEXT", std::nullopt);
  EXPECT_FALSE(environmentVariable("QV_TEST_TEXT").has_value());

  EXPECT_EQ(executablePath().value().filename(), "host_unit_tests.exe");
}

} // namespace
} // namespace quorvane::host
