// Starting a program, and handing a link to the shell.
#include <windows.h>

#include <string>

#include "platform/system.h"
#include "platform/win/dll_function.h"
#include "platform/win/guards.h"
#include "platform/win/runtime.h"

namespace {

constexpr DWORD kInputIdleTimeoutMs = 1000;
constexpr char kShellExecute[] = "ShellExecuteA";
constexpr char kOpenVerb[] = "open";
constexpr char kNoParameters[] = "";
constexpr char kNoDirectory[] = "";
using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);

}  // namespace

bool RunProgram(const std::string& commandLine) {
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION started{};
  // CreateProcessA may write into the command line it is given.
  std::string command = commandLine;
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
    return false;
  }
  const KernelHandle process(started.hProcess);
  const KernelHandle thread(started.hThread);
  WaitForInputIdle(process.get(), kInputIdleTimeoutMs);
  return true;
}

// The declaration names no library: the function is looked up in the
// libraries that the runtime searches and found in Shell32, the last of them.
// The shell may hand the link to a program that starts through COM, so OLE
// runs before the call: on the failure display, where the link is offered,
// nothing else may have needed it yet.
void OpenSupportChat(const std::string& link) {
  runtime::StartOle();
  static DllFunction shellExecute(nullptr, kShellExecute);
  CallDllCommand<ShellExecuteFunction>(shellExecute, nullptr, kOpenVerb, link.c_str(), kNoParameters, kNoDirectory,
                                       SW_SHOWNORMAL);
}
