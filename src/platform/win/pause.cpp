// The pause that keeps the window alive: the only time during an
// installation that the wizard handles input.
#include <windows.h>

#include "platform/pause.h"
#include "platform/win/pause_clock.h"
#include "platform/win/runtime.h"

namespace {

std::uint32_t SystemTicks() { return GetTickCount(); }

runtime::TickSource& Ticks() {
  static runtime::TickSource source = SystemTicks;
  return source;
}

}  // namespace

namespace runtime {

TickSource SetPauseTickSource(TickSource source) {
  const TickSource previous = Ticks();
  Ticks() = source;
  return previous;
}

}  // namespace runtime

// A busy loop, not a sleep: every waiting message is dispatched as soon as
// it arrives, through the main loop's own path. The tick count is compared
// by difference, so a count that wraps past zero does not end the pause early.
void DelayProcessingEvents(int milliseconds) {
  if (milliseconds <= 0) return;
  const std::uint32_t end = Ticks()() + static_cast<std::uint32_t>(milliseconds);
  do {
    runtime::DispatchWaitingMessages();
  } while (static_cast<std::int32_t>(Ticks()() - end) <= 0);
}
