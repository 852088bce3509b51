#pragma once
// Drives live wizard windows in Windows tests the way a person would: real
// mouse input at screen positions, then the thread's messages dispatched
// through the runtime's own path.
#include <windows.h>

#include "platform/win/runtime.h"
#include "wizard/window_designs.h"

namespace driver {

// Dispatches waiting messages for a while, so that input sent with
// SendInput has arrived and been handled.
inline void Settle(DWORD milliseconds = 150) {
  const DWORD end = GetTickCount() + milliseconds;
  do {
    runtime::DispatchWaitingMessages();
    Sleep(5);
  } while (static_cast<LONG>(GetTickCount() - end) < 0);
}

inline void SendMouse(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof(input));
}

// Presses the left button at a point in `window`'s client coordinates and
// releases it at another (the same point by default).
inline void PressAndRelease(HWND window, POINT press, POINT release) {
  ClientToScreen(window, &press);
  ClientToScreen(window, &release);
  SetCursorPos(press.x, press.y);
  Settle(30);
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  Settle(30);
  SetCursorPos(release.x, release.y);
  Settle(30);
  SendMouse(MOUSEEVENTF_LEFTUP);
  Settle();
}

inline POINT CentreOf(HWND window) {
  RECT rect;
  GetClientRect(window, &rect);
  return {rect.right / 2, rect.bottom / 2};
}

// A click in the middle of a control.
inline void Click(const WindowDesign& window, const char* control) {
  const HWND handle = runtime::ControlHandle(window, control);
  PressAndRelease(handle, CentreOf(handle), CentreOf(handle));
}

// Leaves no wizard window behind for the next test.
inline void CloseAll() {
  for (const WindowDesign* window : kWizardWindows) {
    if (const HWND frame = runtime::WindowHandle(*window)) DestroyWindow(frame);
  }
  Settle(20);
}

inline int LoadedCount() {
  int count = 0;
  for (const WindowDesign* window : kWizardWindows) count += runtime::IsLoaded(*window) ? 1 : 0;
  return count;
}

}  // namespace driver
