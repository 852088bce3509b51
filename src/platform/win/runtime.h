#pragma once
// The Windows side of the runtime, beyond the operations the wizard calls
// (platform/runtime.h): the one dispatch path shared by every message loop,
// the end of the program, and what tests need to find live windows.
#include <windows.h>

#include <type_traits>

#include "platform/runtime.h"
#include "platform/win/fatal_error.h"

namespace runtime {

// Dispatches one retrieved message. Every loop of the program (the main
// loop, the pause that processes messages, modal boxes) goes through here,
// so that Esc reaches the wizard window it was pressed in as a close request
// and controls of destroyed windows are freed only between messages.
void DispatchRetrievedMessage(MSG& message);

// Dispatches every message that is waiting, without waiting for more. A quit
// message is not dispatched: it is posted again for the main loop, and the
// result is false.
bool DispatchWaitingMessages();

// Runs an event handler with the event's arguments, unless a fatal error has
// stopped all handlers. Every event of every control comes this way.
template <typename... Arguments>
void RaiseEvent(void (*handler)(Arguments...), std::type_identity_t<Arguments>... arguments) {
  if (handler != nullptr && !HandlersStopped()) handler(arguments...);
}

// OLE, and with it COM, on the user-interface thread from the first call
// until the program ends. Started when the first service that needs it
// (the folder dialog, a shortcut, the shell opening the chat link) is used
// rather than at start-up: under Wine it is the most costly part of the
// start, and most runs of the wizard reach the first window long before any.
void StartOle();

// The normal end: runs the exit routines in the order of registration and
// releases what the runtime holds. Returns the exit code, 0.
int EndRuntime();

// The frame of a loaded window, or nullptr.
HWND WindowHandle(const WindowDesign& window);
// A control's child window, or nullptr when the window is not loaded.
HWND ControlHandle(const WindowDesign& window, const char* control);

}  // namespace runtime
