#pragma once
// The program's start and end, and the one state that outlives a window.
#include <optional>
#include <string>

// The installation directory exactly as typed or browsed; absent until Next
// is first pressed on the directory page.
extern std::optional<std::string> InstallDirectory;

// StartProgram (platform/runtime.h) brings up the wizard and runs it; these
// set up and release the state above.
void InitGlobals();
void ReleaseGlobals();
