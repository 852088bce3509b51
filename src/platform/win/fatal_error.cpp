#include "platform/win/fatal_error.h"

#include <windows.h>

#include <optional>
#include <string>

#include "platform/error_text.h"
#include "platform/runtime.h"

namespace {

struct FatalState {
  bool stopped = false;
  void (*release)() = nullptr;
};

FatalState& State() {
  static FatalState state;
  return state;
}

// The box stays until it is answered: the runtime acts upon no close request
// and posts no quit message once handlers are stopped, and a quit message
// already waiting is taken away, since the box's own loop would end at it.
// It has no owner, so it is task-modal: the thread's windows are disabled
// while it is open, and a click on a wizard window can neither bring that
// window above the box nor take the keyboard from it.
[[noreturn]] void StopWithError(std::optional<int> number, const std::string& message) {
  auto& state = State();
  state.stopped = true;
  MSG quit;
  PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  const std::string text = FatalErrorText(number, message);
  MessageBoxA(nullptr, text.c_str(), kErrorBoxCaption, MB_OK | MB_ICONERROR | MB_TASKMODAL);
  if (state.release != nullptr) state.release();
  ExitProcess(static_cast<UINT>(-1));
}

}  // namespace

void FatalRuntimeError(const std::string& message) { StopWithError(std::nullopt, message); }

void ReportRuntimeError(int number) { StopWithError(number, RuntimeErrorMessage(number)); }

namespace runtime {

bool HandlersStopped() { return State().stopped; }

void ReleaseAtFatalEnd(void (*release)()) { State().release = release; }

}  // namespace runtime
