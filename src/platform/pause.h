#pragma once
// The runtime's pause that keeps the window messages flowing. Implemented on
// Windows in platform/win.

// Waits for at least `milliseconds`, dispatching the thread's waiting window
// messages all the while; a handler run from one of them holds the wait
// until it returns. A quit message is left for the main loop.
void DelayProcessingEvents(int milliseconds);
