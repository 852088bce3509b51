// The handlers that only move the wizard from one page to another. A page
// change loads the target first and then asks for its own window's
// destruction, which takes effect once the handler has returned, so the
// program never runs out of windows in between.
#include "platform/runtime.h"
#include "wizard/handlers.h"
#include "wizard/window_designs.h"

namespace {

void ChangePage(const WindowDesign& from, const WindowDesign& to) {
  LoadWindow(to);
  UnloadWindow(from);
}

}  // namespace

void OnWelcomeNext() { ChangePage(WelcomeWindow, LicenseWindow); }

void OnLicenseNext() { ChangePage(LicenseWindow, DirectoryWindow); }

void OnLicenseBack() { ChangePage(LicenseWindow, WelcomeWindow); }

// Coming back from the directory page the user has agreed already: the new
// license page shows the tick, and since writing the tick raises no change
// event, Next is enabled here as well.
void OnDirectoryBack() {
  LoadWindow(LicenseWindow);
  WriteProperty(LicenseWindow, kTickBox, IntProperty::Ticked, 1);
  WriteProperty(LicenseWindow, kNextButton, IntProperty::Disabled, 0);
  UnloadWindow(DirectoryWindow);
}

void OnInstallBack() { ChangePage(InstallWindow, DirectoryWindow); }
