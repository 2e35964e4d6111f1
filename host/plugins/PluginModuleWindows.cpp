/*
 * Loads a plug-in DLL by its absolute path with LoadLibraryExW and finds its entry point with
 * GetProcAddress. During the load, the thread's error mode suppresses the system's error boxes;
 * the previous mode is restored straight afterwards, whether or not the load succeeds. A failed
 * load throws HostError with the system's text for the error code, and a missing entry point frees
 * the library before throwing. A move takes the handle and the entry point and nulls the source;
 * close frees at most once.
 */
#include "plugins/PluginModule.h"

#include "files/WindowsError.h"
#include "plugins/HostError.h"

#include <windows.h>

#include <utility>

namespace quorvane::host {
namespace {

HMODULE moduleHandle(void* handle) {
  return static_cast<HMODULE>(handle);
}

} // namespace

PluginModule::PluginModule(const std::filesystem::path& file, const std::string& entryName) {
  // The module's folder is searched for the DLLs it needs, and a missing one is an error here,
  // not a message box.
  const std::filesystem::path absolute = std::filesystem::absolute(file);
  // Receives the thread's current error mode so it can be put back once the load is done.
  DWORD previousMode = 0;
  ::SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previousMode);
  // LOAD_WITH_ALTERED_SEARCH_PATH searches the module's own folder for its dependencies only when
  // given an absolute path, hence `absolute`.
  handle_ = ::LoadLibraryExW(absolute.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  // Read at once, before SetThreadErrorMode can overwrite the thread's last error.
  const DWORD error = ::GetLastError();
  ::SetThreadErrorMode(previousMode, nullptr);
  if (!handle_)
    throw HostError(file.string() + ": cannot load module: " + windowsErrorText(error));
  // GetProcAddress takes a narrow name, so entryName is passed as it is.
  FARPROC symbol = ::GetProcAddress(moduleHandle(handle_), entryName.c_str());
  if (!symbol) {
    ::FreeLibrary(moduleHandle(handle_));
    handle_ = nullptr;
    throw HostError(file.string() + ": the module exports no entry point \"" + entryName + "\"");
  }
  // FARPROC is converted through a plain function pointer type before taking the entry point's
  // signature.
  entry_ = reinterpret_cast<HostPluginMainProc>(reinterpret_cast<void (*)()>(symbol));
}

PluginModule::PluginModule(PluginModule&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), entry_(std::exchange(other.entry_, nullptr)) {
}

PluginModule::~PluginModule() {
  close();
}

void PluginModule::close() {
  entry_ = nullptr;
  // The handle is nulled as it is freed, so a second close or the destructor frees nothing.
  if (handle_)
    ::FreeLibrary(moduleHandle(std::exchange(handle_, nullptr)));
}

} // namespace quorvane::host
