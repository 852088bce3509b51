// The shell's folder dialog.
#include <windows.h>
// shlobj.h needs windows.h first.
#include <shlobj.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/system.h"
#include "platform/win/guards.h"
#include "platform/win/runtime.h"

namespace {

using ItemIdList = ShellMemory<ITEMIDLIST>;

// The dialog disables only its owner; every other top-level window of the
// program must take no input while it is open either. Each gets its former
// enabled state back afterwards, and the windows that were active and in the
// foreground are activated again.
class ProgramWindowsDisabled {
 public:
  ProgramWindowsDisabled() : active_(GetActiveWindow()), foreground_(GetForegroundWindow()) {
    EnumThreadWindows(GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(&windows_));
    for (const auto& window : windows_) EnableWindow(window.handle, FALSE);
  }
  ProgramWindowsDisabled(const ProgramWindowsDisabled&) = delete;
  ProgramWindowsDisabled& operator=(const ProgramWindowsDisabled&) = delete;
  ~ProgramWindowsDisabled() {
    for (const auto& window : windows_) {
      if (IsWindow(window.handle)) EnableWindow(window.handle, window.enabled);
    }
    if (IsWindow(foreground_)) SetForegroundWindow(foreground_);
    if (IsWindow(active_)) SetActiveWindow(active_);
  }

 private:
  struct WindowState {
    HWND handle;
    BOOL enabled;
  };

  static BOOL CALLBACK Collect(HWND window, LPARAM windows) {
    if (GetParent(window) == nullptr) {
      reinterpret_cast<std::vector<WindowState>*>(windows)->push_back({window, IsWindowEnabled(window)});
    }
    return TRUE;
  }

  HWND active_;
  HWND foreground_;
  std::vector<WindowState> windows_;
};

}  // namespace

std::string BrowseForFolder(const std::string& title) {
  runtime::StartOle();
  char displayName[MAX_PATH] = {};
  BROWSEINFOA dialog{};
  dialog.hwndOwner = GetActiveWindow();
  dialog.pidlRoot = nullptr;  // the desktop
  dialog.pszDisplayName = displayName;
  dialog.lpszTitle = title.c_str();
  dialog.ulFlags = BIF_EDITBOX;
  ItemIdList chosen;
  {
    const ProgramWindowsDisabled disabled;
    chosen.reset(SHBrowseForFolderA(&dialog));
  }
  char path[MAX_PATH] = {};
  if (!chosen || !SHGetPathFromIDListA(chosen.get(), path)) return {};
  return path;
}
