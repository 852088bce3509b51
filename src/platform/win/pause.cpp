// The pause that keeps the window alive: the only time during an
// installation that the wizard handles input.
#include <windows.h>

#include "platform/pause.h"
#include "platform/win/runtime.h"

// A busy loop, not a sleep: every waiting message is dispatched as soon as
// it arrives, through the main loop's own path. The tick count is compared
// by difference, so a count that wraps past zero does not end the pause early.
void DelayProcessingEvents(int milliseconds) {
  if (milliseconds <= 0) return;
  const DWORD end = GetTickCount() + static_cast<DWORD>(milliseconds);
  do {
    runtime::DispatchWaitingMessages();
  } while (static_cast<LONG>(GetTickCount() - end) <= 0);
}
