// Ending a running program by its window title or executable name.
#include <windows.h>
// tlhelp32.h needs windows.h first.
#include <tlhelp32.h>

#include <string>

#include "platform/system.h"
#include "platform/text.h"
#include "platform/win/guards.h"

namespace {

constexpr DWORD kNoProcess = 0;
constexpr UINT kExitCode = 0;

DWORD OwnerOfWindowTitled(const std::string& title) {
  DWORD process = kNoProcess;
  if (const HWND window = FindWindowA(nullptr, title.c_str())) GetWindowThreadProcessId(window, &process);
  return process;
}

// The snapshot gives executable names as they are on disk, in whatever case.
DWORD FirstProcessNamed(const std::string& name) {
  const FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return kNoProcess;
  const std::string wanted = ToLowerCase(name);
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry)) {
    if (CompareTexts(ToLowerCase(entry.szExeFile), wanted) == 0) return entry.th32ProcessID;
  }
  return kNoProcess;
}

bool Terminate(DWORD id) {
  const KernelHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, id));
  return process && TerminateProcess(process.get(), kExitCode) != FALSE;
}

}  // namespace

bool TerminateProcessByName(const std::string& name) {
  DWORD process = OwnerOfWindowTitled(name);
  if (process == kNoProcess) process = FirstProcessNamed(name);
  return process != kNoProcess && Terminate(process);
}
