#pragma once
// The program's start and end, and the one state that outlives a window.
#include <optional>
#include <string>

// The installation directory exactly as typed or browsed; absent until Next
// is first pressed on the directory page.
extern std::optional<std::string> InstallDirectory;

// Called by the runtime as the program's start; returns when the wizard is over.
int StartProgram();
void InitGlobals();
void ReleaseGlobals();
