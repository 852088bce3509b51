// A program on the runtime for tests that must watch a process end:
//   runtime_probe <mode> <marker file>
// The exit routine appends one "x" to the marker file, so the file tells how
// often it ran. Modes: normal (the welcome window until it is closed),
// unload (UnloadWindow of a window that is not loaded), read (ReadProperty
// of a window that is not loaded), report5 (ReportRuntimeError with 5),
// late5 (ReportRuntimeError with 5 from inside the message loop, while the
// welcome window is open), quit5 (the same with a quit message waiting).
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/runtime.h"
#include "platform/win/runtime.h"
#include "wizard/window_designs.h"

namespace {

std::string marker;
bool quitFirst = false;

void CALLBACK ReportFromTheLoop(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (quitFirst) PostQuitMessage(0);
  ReportRuntimeError(5);
}

void AppendToMarker() {
  if (FILE* file = std::fopen(marker.c_str(), "ab")) {
    std::fputs("x", file);
    std::fclose(file);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (__argc < 3) return 2;
  const std::string mode = __argv[1];
  marker = __argv[2];
  StartRuntime(kWizardWindows);
  RegisterExitRoutine(AppendToMarker);
  RegisterExitRoutine(AppendToMarker);  // a second registration must not run it twice
  if (mode == "unload") UnloadWindow(FinishWindow);
  if (mode == "read") ReadProperty(FinishWindow, kTickBox, IntProperty::Ticked);
  if (mode == "report5") ReportRuntimeError(5);
  LoadStartWindow(WelcomeWindow);
  quitFirst = mode == "quit5";
  if (mode == "late5" || quitFirst) SetTimer(nullptr, 0, 0, ReportFromTheLoop);
  RunMessageLoop();
  return runtime::EndRuntime();
}
