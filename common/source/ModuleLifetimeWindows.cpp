// The module keeps itself loaded on 32-bit Windows. The C++ runtime linked into it takes a
// thread-local storage slot each time the module is loaded and never gives it back; a process
// has little more than a thousand, and a host that unloaded and loaded the module again that
// many times would then crash inside the runtime. Once pinned, a host's unload still releases
// the suites and its reload acquires them again; only the code stays where it is.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    HMODULE self = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                         reinterpret_cast<LPCWSTR>(&DllMain), &self);
  }
  return TRUE;
}
