#include "wizard/program.h"

#include "platform/runtime.h"
#include "wizard/window_designs.h"

std::optional<std::string> InstallDirectory;

int StartProgram() {
  StartRuntime(kWizardWindows);
  InitGlobals();
  RegisterExitRoutine(ReleaseGlobals);
  LoadStartWindow(WelcomeWindow);
  RunMessageLoop();
  return 0;
}

// No global of the program has an initial value.
void InitGlobals() {}

void ReleaseGlobals() { InstallDirectory.reset(); }
