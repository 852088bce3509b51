// The program's entry point.
#include <windows.h>

#include "platform/runtime.h"
#include "platform/win/runtime.h"

namespace {

// A setup program runs with administrator rights, often from a downloads
// folder where anyone may have left a DLL. From here on every DLL loaded at
// run time comes from the system directory only. The call is looked up
// because older Windows versions lack it.
void LoadDllsFromSystemDirectoryOnly() {
  using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
  const HMODULE kernel = GetModuleHandleA("kernel32.dll");
  const auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
  if (setDefault != nullptr) setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  LoadDllsFromSystemDirectoryOnly();
  StartProgram();
  return runtime::EndRuntime();
}
